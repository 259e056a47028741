#pragma once

#include "SupportViewModel.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The ticket form: the message, its error line, Submit with its activity
// bar, and the member-area link to the user's tickets. SupportViewModel
// holds the logic (the character limit, sending, what a reply shows). The
// support tab shows the form over its own model; on its own the form keeps
// a model of its own.
class SupportTicketViewController : public QWidget {
    Q_OBJECT

public:
    explicit SupportTicketViewController(SupportViewEnvironment environment = {}, QWidget* parent = nullptr);
    SupportTicketViewController(SupportViewModel& viewModel, QWidget* parent);

    SupportViewModel& viewModel() { return m_viewModel; }
    QPlainTextEdit* textViewMessage() const { return m_text; }
    QLabel* errorLabel() const { return m_error; }
    QPushButton* submitButton() const { return m_submit; }
    QPushButton* memberAreaButton() const { return m_memberArea; }
    QProgressBar* activityIndicator() const { return m_spinner; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    void styleErrorLine();
    void textChanged();
    void update();

    std::unique_ptr<SupportViewModel> m_ownModel;
    SupportViewModel& m_viewModel;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_submit = nullptr;
    QPushButton* m_memberArea = nullptr;
    QProgressBar* m_spinner = nullptr;
    bool m_settingText = false;
};
