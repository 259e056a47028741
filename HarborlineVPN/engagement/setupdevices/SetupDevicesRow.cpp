#include "SetupDevicesRow.h"

#include <AlertEnvironment.h>
#include <AppLinks.h>
#include <L10n.h>
#include <Theme.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

SetupDevicesRow::SetupDevicesRow(OpenUrl openUrl, std::function<bool()> isDark, QWidget* parent)
    : QWidget(parent), m_openUrl(std::move(openUrl)), m_isDark(isDark ? std::move(isDark) : [] { return Theme::isDark(); }) {
    setObjectName(QStringLiteral("SetupDevicesRow"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(32, 32);
    m_name = new QLabel(this);
    m_name->setTextFormat(Qt::PlainText);
    m_link = new QPushButton(L10n::text("setup.devices.open"), this);
    m_link->setObjectName(QStringLiteral("openURLButton"));
    row->addWidget(m_icon);
    row->addWidget(m_name, 1);
    row->addWidget(m_link);
    connect(m_link, &QPushButton::clicked, this, &SetupDevicesRow::openURLClicked);
}

void SetupDevicesRow::setObjectValue(const QVariant& value) {
    m_objectValue = value;
    if (value.canConvert<SetupDevicesModel::Device>())
        m_name->setText(value.value<SetupDevicesModel::Device>().name);
    refreshIcon();
}

void SetupDevicesRow::refreshIcon() {
    if (!m_objectValue.canConvert<SetupDevicesModel::Device>())
        return;
    const auto device = m_objectValue.value<SetupDevicesModel::Device>();
    const QString data = m_isDark() ? device.imageDataDark : device.imageDataLight;
    const auto bytes = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Text that is not base64, or bytes that are no image: an empty icon.
    m_iconImage = bytes ? QImage::fromData(*bytes) : QImage();
    m_icon->setPixmap(QPixmap::fromImage(m_iconImage).scaled(m_icon->size(), Qt::KeepAspectRatio));
}

std::optional<QUrl> SetupDevicesRow::linkOf(const QString& urlString) {
    static const QRegularExpression oneLink(QStringLiteral("^https?://[^\\s<>\"]+$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!oneLink.match(urlString).hasMatch())
        return std::nullopt;
    const QUrl url(urlString, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QUrl withItems = appendingAppQueryItems(url);
    if (!withItems.isValid())
        return std::nullopt;
    return withItems;
}

void SetupDevicesRow::openURLClicked() {
    if (!m_objectValue.canConvert<SetupDevicesModel::Device>())
        return;
    const auto link = linkOf(m_objectValue.value<SetupDevicesModel::Device>().urlString);
    if (!link)
        return;
    if (m_openUrl)
        m_openUrl(*link);
    else if (const auto& open = AlertEnvironment::shared().openUrl)
        open(*link);
}

void SetupDevicesRow::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setHovered(true);
}

void SetupDevicesRow::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setHovered(false);
}

void SetupDevicesRow::setHovered(bool hovered) {
    m_hovered = hovered;
    setStyleSheet(hovered ? QStringLiteral("#SetupDevicesRow { background-color: %1; }").arg(hoverColor().name())
                          : QString());
    emit hoveredChanged(hovered);
}

void SetupDevicesRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        refreshIcon();
}
