#include "NotificationCell.h"

#include "NCImages.h"
#include "NCResources.h"

#include <L10n.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 32;
constexpr qreal kCornerRadius = 4.0;
constexpr qreal kBorderWidth = 0.5;

QLabel* textLabel(QWidget* parent, const char* name, int pixelSize, bool bold, bool wrap) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Texts from the service are never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// The shape of `image` in `color`.
QIcon tinted(const QImage& image, const QColor& color) {
    QImage shape = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&shape);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(shape.rect(), color);
    painter.end();
    return QIcon(QPixmap::fromImage(shape));
}

QPushButton* ctaButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    return button;
}

} // namespace

NotificationCell::NotificationCell(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("NotificationCell"));
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("notificationImageView"));
    m_image->setFixedSize(kIconSize, kIconSize);
    m_image->setScaledContents(true);
    m_title = textLabel(this, "titleLabel", 13, true, true);
    m_description = textLabel(this, "descriptionLabel", 12, false, true);
    m_date = textLabel(this, "dateLabel", 11, false, false);
    m_cross = new QPushButton(this);
    m_cross->setObjectName(QStringLiteral("crossButton"));
    m_cross->setFlat(true);
    m_cross->setFixedSize(20, 20);
    m_cross->setCursor(Qt::PointingHandCursor);
    // An icon alone: a screen reader says what it does.
    m_cross->setAccessibleName(L10n::text("notification.close"));
    m_primary = ctaButton(this, "primaryButton");
    m_secondary = ctaButton(this, "secondaryButton");
    m_tertiary = ctaButton(this, "tertiaryButton");
    // The first action filled, the second outlined, the third a plain link.
    m_primary->setStyleSheet(QStringLiteral(
        "QPushButton { background: #4c4fd9; color: white; border: none; border-radius: 4px; padding: 4px 12px; }"
        "QPushButton:hover { background: #3f42c4; }"));
    m_secondary->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; color: #4c4fd9; border: 1px solid #4c4fd9; border-radius: 4px;"
        " padding: 3px 11px; }"));
    m_tertiary->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; color: #4c4fd9; border: none; padding: 4px 6px; }"));

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(m_title, 1);
    header->addWidget(m_cross, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(m_primary);
    buttons->addWidget(m_secondary);
    buttons->addWidget(m_tertiary);
    buttons->addStretch(1);
    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addLayout(header);
    text->addWidget(m_description);
    text->addWidget(m_date);
    text->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 10, 12);
    layout->setSpacing(10);
    layout->addWidget(m_image, 0, Qt::AlignTop);
    layout->addLayout(text, 1);

    connect(m_cross, &QPushButton::clicked, this, [this] { press(NotificationCardContent::Button::Close); });
    connect(m_primary, &QPushButton::clicked, this, [this] { press(NotificationCardContent::Button::Primary); });
    connect(m_secondary, &QPushButton::clicked, this,
            [this] { press(NotificationCardContent::Button::Secondary); });
    connect(m_tertiary, &QPushButton::clicked, this, [this] { press(NotificationCardContent::Button::Tertiary); });
    applyColors();
}

void NotificationCell::configure(const QDateTime& now, const QStringList& localizations) {
    if (!m_notification)
        return;
    m_content = NotificationCardContent::of(*m_notification, now, localizations);
    m_title->setText(m_content.title);
    m_description->setText(m_content.description);
    m_date->setText(m_content.date);
    m_primary->setText(m_content.primaryTitle);
    m_secondary->setText(m_content.secondaryTitle);
    m_tertiary->setText(m_content.tertiaryTitle);
    QImage icon = NCResources::image(m_content.imageName);
    if (icon.isNull())
        icon = image(NCImages::Default);
    m_image->setPixmap(QPixmap::fromImage(icon));
    m_primary->setHidden(m_content.primaryHidden);
    m_secondary->setHidden(m_content.secondaryHidden);
    m_tertiary->setHidden(m_content.tertiaryHidden);
    m_cross->setHidden(m_content.closeHidden);
    m_title->setHidden(m_content.titleHidden);
    m_description->setHidden(m_content.descriptionHidden);
    m_date->setHidden(m_content.dateHidden);
    update();
}

void NotificationCell::press(NotificationCardContent::Button button) {
    if (!m_notification || !m_listener)
        return;
    if (const auto selection = NotificationCardContent::press(button, *m_notification)) {
        // The listener may replace the list (and this card) while it runs.
        const NotificationItem item = *m_notification;
        const std::shared_ptr<INCListener> listener = m_listener;
        listener->didSelect(selection->first, item, selection->second);
    }
}

bool NotificationCell::isDark() const {
    return palette().color(QPalette::Window).lightness() < 128;
}

void NotificationCell::applyColors() {
    const bool dark = isDark();
    auto tint = [&](QWidget* widget, const char* colorName) {
        QPalette p = widget->palette();
        p.setColor(QPalette::WindowText, NCResources::color(QString::fromLatin1(colorName), dark));
        widget->setPalette(p);
    };
    tint(m_title, "Secondary");
    tint(m_description, "OnBackground");
    tint(m_date, "OnBackground");
    m_cross->setIcon(tinted(image(NCImages::Close), NCResources::color(QStringLiteral("CloseIcon"), dark)));
}

void NotificationCell::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void NotificationCell::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    const bool dark = isDark();
    const QString fillName = m_content.fillColorName.isEmpty() ? QStringLiteral("Cards") : m_content.fillColorName;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
    QPainterPath path;
    path.addRoundedRect(box, kCornerRadius, kCornerRadius);
    painter.fillPath(path, NCResources::color(fillName, dark));
    painter.setPen(QPen(NCResources::color(QStringLiteral("Borders"), dark), kBorderWidth));
    painter.drawPath(path);
}
