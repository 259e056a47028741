#pragma once

#include "TroubleshootViewModel.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The troubleshooting pane the dashboard shows after a failed connection:
// one card (title, message, up to two buttons) for what the account check
// found. TroubleshootViewModel holds the logic.
//
// The dashboard's entry point: requestTroubleshoot() with the connection's
// diagnostics and error, then show the pane; each new connection attempt
// checks the account again.
class TroubleshootViewController : public QWidget {
    Q_OBJECT

public:
    explicit TroubleshootViewController(TroubleshootEnvironment environment = {}, QWidget* parent = nullptr);

    void requestTroubleshoot(std::optional<QVariantMap> utcProperties, std::optional<AppError> error);

    TroubleshootViewModel& viewModel() { return m_viewModel; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* messageLabel() const { return m_message; }
    QPushButton* primaryButton() const { return m_primary; }
    QPushButton* secondaryButton() const { return m_secondary; }
    QPushButton* cancelButton() const { return m_cancel; }
    QProgressBar* loadingIndicator() const { return m_loading; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void update();

    TroubleshootViewModel m_viewModel;
    QLabel* m_title;
    QLabel* m_message;
    QPushButton* m_primary;
    QPushButton* m_secondary;
    QPushButton* m_cancel;
    QProgressBar* m_loading;
    QWidget* m_cardView;
};
