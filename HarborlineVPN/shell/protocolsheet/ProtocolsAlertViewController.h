#pragma once

#include "ProtocolAlertConfig.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <optional>

class PVButton;

class QLabel;

// A small sheet with a title, a message and one or two buttons, configured
// before it shows and sized to its texts: its height is the wrapped height
// of the title, the message and the primary button's title at the labels'
// width, plus 70 (50 without a title). A button closes the sheet first and
// then runs its action, when it has one. Texts are plain text.
class ProtocolsAlertViewController : public QWidget {
    Q_OBJECT

public:
    static constexpr int SheetWidth = 320;
    static constexpr int BaseHeightWithTitle = 70;
    static constexpr int BaseHeightWithoutTitle = 50;

    // Without a configuration the sheet keeps its empty texts.
    explicit ProtocolsAlertViewController(std::optional<ProtocolAlertConfig> config = std::nullopt,
                                          QWidget* parent = nullptr);

    // Shows the sheet window-modal on `host`'s window (the active main window
    // when `host` is null or hidden; application-modal when there is none).
    // The sheet deletes itself once a button has closed it.
    static ProtocolsAlertViewController* present(ProtocolAlertConfig config, QWidget* host = nullptr);

    const std::optional<ProtocolAlertConfig>& config() const { return m_config; }

    QLabel* alertTitle() const { return m_title; }
    QLabel* alertMessage() const { return m_message; }
    PVButton* primaryButton() const { return m_primary; }
    PVButton* secondaryButton() const { return m_secondary; }

    // The height the texts call for (see above).
    int contentHeight() const;
    QSize preferredContentSize() const { return QSize(SheetWidth, contentHeight()); }
    QSize sizeHint() const override { return preferredContentSize(); }

    // The dialog the sheet is shown in; null until present().
    QDialog* sheet() const { return m_sheet; }

public slots:
    void primaryActionTapped();
    void secondaryActionTapped();

signals:
    // A button closed the sheet.
    void dismissed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyConfig();
    void applyTheme();
    void layOut();
    void dismissThen(const std::function<void()>& action);
    int textHeight(const QLabel* label) const;
    int buttonTitleHeight() const;
    int labelWidth() const;

    std::optional<ProtocolAlertConfig> m_config;
    QLabel* m_title;
    QLabel* m_message;
    PVButton* m_primary;
    PVButton* m_secondary;
    QPointer<QDialog> m_sheet;
};
