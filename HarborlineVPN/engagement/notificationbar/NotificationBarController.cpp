#include "NotificationBarController.h"

#include <AssetCatalog.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

QPushButton* barButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgba(255,255,255,0.85); color: #2b1a40; border: none; border-radius: 4px;"
        " padding: 3px 10px; font-size: 11px; font-weight: 600; }"));
    return button;
}

} // namespace

NotificationBarController::NotificationBarController(NotificationCenter& center, QWidget* parent)
    : QWidget(parent), m_model(new NotificationBarModel(center, this)) {
    setObjectName(QStringLiteral("notificationBar"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("notificationBarMessage"));
    // Rich text of our own making; the message's parts are escaped.
    m_label->setTextFormat(Qt::RichText);
    m_label->setWordWrap(true);
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);
    m_primary = barButton(this, "notificationBarPrimary");
    m_secondary = barButton(this, "notificationBarSecondary");
    m_close = new QPushButton(QStringLiteral("✕"), this);
    m_close->setObjectName(QStringLiteral("notificationBarClose"));
    m_close->setFlat(true);
    m_close->setFixedSize(20, 20);
    m_close->setCursor(Qt::PointingHandCursor);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_primary);
    layout->addWidget(m_secondary);
    layout->addWidget(m_close, 0, Qt::AlignTop);

    connect(m_primary, &QPushButton::clicked, this, [this] { m_model->buttonClicked(NotificationBarButton::Primary); });
    connect(m_secondary, &QPushButton::clicked, this,
            [this] { m_model->buttonClicked(NotificationBarButton::Secondary); });
    connect(m_close, &QPushButton::clicked, this, [this] { m_model->buttonClicked(NotificationBarButton::Close); });
    connect(m_model, &NotificationBarModel::changed, this, [this] { showModel(); });
    showModel();
}

void NotificationBarController::showModel() {
    const NotificationBarModel& model = *m_model;
    const QString title = model.title().toHtmlEscaped();
    // The title's purple, deep enough to read on each fill of the bar.
    const QColor titleColor = AssetCatalog::main().color(QStringLiteral("NotificationBarTitle"));
    m_label->setText(
        QStringLiteral("<span style=\"font-size:11px; font-weight:700; color:%1\">%2</span>"
                       "<span style=\"font-size:11px; color:#1b1030; white-space:pre-wrap\">%3</span>")
            .arg(titleColor.name(), title, model.message().toHtmlEscaped()));
    m_primary->setText(model.primaryButtonTitle().value_or(QString()));
    m_primary->setVisible(model.primaryButtonTitle().has_value());
    m_secondary->setText(model.secondaryButtonTitle().value_or(QString()));
    m_secondary->setVisible(model.secondaryButtonTitle().has_value());
    // The fills are light in either appearance: the cross takes the
    // title's colour, not the appearance's button text.
    QPalette close = m_close->palette();
    close.setColor(QPalette::ButtonText, titleColor);
    m_close->setPalette(close);
    m_close->setVisible(model.closeable());
    setVisible(!model.hidden());
    update();
}

void NotificationBarController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The title's colour is the appearance's.
    if (event->type() == QEvent::PaletteChange)
        showModel();
}

void NotificationBarController::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.fillPath(box, m_model->color());
}
