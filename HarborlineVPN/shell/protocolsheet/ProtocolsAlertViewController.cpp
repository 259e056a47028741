#include "ProtocolsAlertViewController.h"

#include "AlertDialog.h"
#include "AssetCatalog.h"
#include "PVButton.h"
#include "Theme.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

constexpr int SideMargin = 20;
constexpr int ButtonMinWidth = 80;
constexpr int ButtonPadding = 28;
constexpr int ButtonSpacing = 8;

QFont pixelFont(const QFont& base, int pixels, QFont::Weight weight) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

} // namespace

ProtocolsAlertViewController::ProtocolsAlertViewController(std::optional<ProtocolAlertConfig> config,
                                                           QWidget* parent)
    : QWidget(parent), m_config(std::move(config)), m_title(new QLabel(this)), m_message(new QLabel(this)),
      m_primary(new PVButton(this)), m_secondary(new PVButton(this)) {
    setObjectName(QStringLiteral("protocolsAlertViewController"));
    m_title->setObjectName(QStringLiteral("alertTitle"));
    m_message->setObjectName(QStringLiteral("alertMessage"));
    m_primary->setObjectName(QStringLiteral("primaryButton"));
    m_secondary->setObjectName(QStringLiteral("secondaryButton"));
    for (QLabel* label : {m_title, m_message}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    m_title->setFont(pixelFont(font(), 14, QFont::DemiBold));
    m_message->setFont(pixelFont(font(), 12, QFont::Normal));
    for (PVButton* button : {m_primary, m_secondary}) {
        button->setFont(pixelFont(font(), 13, QFont::Medium));
        button->setCornerRadius(6);
        button->setPointingHandCursor(true);
    }
    m_primary->setDefault(true);
    connect(m_primary, &QPushButton::clicked, this, &ProtocolsAlertViewController::primaryActionTapped);
    connect(m_secondary, &QPushButton::clicked, this, &ProtocolsAlertViewController::secondaryActionTapped);
    applyConfig();
    applyTheme();
    resize(preferredContentSize());
    layOut(); // a hidden widget hears of its size only when shown
}

void ProtocolsAlertViewController::applyConfig() {
    if (!m_config)
        return;
    m_title->setText(m_config->alertTitle.value_or(QString()));
    m_title->setVisible(m_config->alertTitle.has_value());
    m_message->setText(m_config->alertMessage);
    m_primary->setText(m_config->primaryButtonCTA);
    m_secondary->setText(m_config->secondaryButtonCTA.value_or(QString()));
    m_secondary->setVisible(m_config->secondaryButtonCTA.has_value());
}

int ProtocolsAlertViewController::labelWidth() const {
    return SheetWidth - 2 * SideMargin;
}

int ProtocolsAlertViewController::textHeight(const QLabel* label) const {
    if (label->text().isEmpty())
        return 0;
    const QRect bounds = QFontMetrics(label->font())
                             .boundingRect(QRect(0, 0, labelWidth(), INT_MAX), Qt::TextWordWrap, label->text());
    return bounds.height();
}

int ProtocolsAlertViewController::buttonTitleHeight() const {
    const QString title = m_primary->text();
    if (title.isEmpty())
        return 0;
    return QFontMetrics(m_primary->font())
        .boundingRect(QRect(0, 0, labelWidth(), INT_MAX), Qt::TextWordWrap, title)
        .height();
}

int ProtocolsAlertViewController::contentHeight() const {
    const bool titled = !m_title->isHidden();
    const int title = titled ? textHeight(m_title) : 0;
    return title + textHeight(m_message) + buttonTitleHeight() +
           (titled ? BaseHeightWithTitle : BaseHeightWithoutTitle);
}

void ProtocolsAlertViewController::layOut() {
    // With a title: 16 above it, 8 to the message, 14 to the buttons, the
    // buttons 16 taller than their title, 16 below (70 in all); without:
    // 12, 10, 14 and 14 (50).
    const bool titled = !m_title->isHidden();
    int y = titled ? 16 : 12;
    if (titled) {
        m_title->setGeometry(SideMargin, y, labelWidth(), textHeight(m_title));
        y += textHeight(m_title) + 8;
    }
    m_message->setGeometry(SideMargin, y, labelWidth(), textHeight(m_message));
    y += textHeight(m_message) + (titled ? 14 : 10);
    const int buttonHeight = buttonTitleHeight() + (titled ? 16 : 14);
    int right = width() - SideMargin;
    for (PVButton* button : {m_primary, m_secondary}) {
        if (button->isHidden())
            continue;
        const int buttonWidth =
            std::max(ButtonMinWidth, QFontMetrics(button->font()).horizontalAdvance(button->text()) + ButtonPadding);
        button->setGeometry(right - buttonWidth, y, buttonWidth, buttonHeight);
        right -= buttonWidth + ButtonSpacing;
    }
}

void ProtocolsAlertViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void ProtocolsAlertViewController::applyTheme() {
    const bool dark = Theme::isDark(palette());
    const AssetCatalog& catalog = AssetCatalog::main();
    const QColor text = catalog.color(QStringLiteral("ShellPageText"), dark);
    const QColor secondaryText = catalog.color(QStringLiteral("ShellSecondaryText"), dark);
    const QColor accent = catalog.color(QStringLiteral("ShellTabBarSelectedTitle"), dark);
    for (auto [label, color] : {std::pair{m_title, text}, std::pair{m_message, secondaryText}}) {
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, color);
        label->setPalette(labelPalette);
    }
    m_primary->setBackgroundColor(accent);
    m_primary->setTitleColor(dark ? QColor(0x1B, 0x1B, 0x20) : QColor(Qt::white));
    m_secondary->setBackgroundColor(QColor());
    m_secondary->setTitleColor(accent);
    update();
}

void ProtocolsAlertViewController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
}

void ProtocolsAlertViewController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AssetCatalog::main().color(QStringLiteral("ShellTabBarBackground"), Theme::isDark(palette())));
}

void ProtocolsAlertViewController::primaryActionTapped() {
    dismissThen(m_config ? m_config->primaryButtonAction : nullptr);
}

void ProtocolsAlertViewController::secondaryActionTapped() {
    dismissThen(m_config ? m_config->secondaryButtonAction : nullptr);
}

void ProtocolsAlertViewController::dismissThen(const std::function<void()>& action) {
    // The action may outlive the sheet: keep a copy.
    const std::function<void()> run = action;
    if (m_sheet) {
        m_sheet->hide();
        m_sheet->deleteLater();
    }
    emit dismissed();
    if (run)
        run();
}

ProtocolsAlertViewController* ProtocolsAlertViewController::present(ProtocolAlertConfig config, QWidget* host) {
    QWidget* window = AlertDialog::hostWindow(host);
    auto* dialog = new QDialog(window, window ? Qt::Sheet : Qt::Dialog);
    dialog->setObjectName(QStringLiteral("protocolsAlertSheet"));
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* controller = new ProtocolsAlertViewController(std::move(config), dialog);
    controller->m_sheet = dialog;
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controller);
    dialog->setFixedSize(controller->preferredContentSize());
    dialog->show();
    return controller;
}
