#include "ToastView.h"

#include "LayerStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

ToastView::ToastView(const QString& message, QWidget* parent) : QWidget(parent) {
    m_messageLabel = new QLabel(this);
    configure(message);
}

void ToastView::configure(const QString& message) {
    setAttribute(Qt::WA_TranslucentBackground);
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setText(message);
    m_messageLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    m_messageLabel->setAlignment(Qt::AlignCenter);
    QPalette palette = m_messageLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Window, Qt::transparent);
    m_messageLabel->setPalette(palette);
    QFont font = m_messageLabel->font();
    font.setPixelSize(14);
    m_messageLabel->setFont(font);
    // The panel's width decides; a longer text is cut, never pushed outside.
    m_messageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(SideMargin, 0, SideMargin, 0);
    layout->addWidget(m_messageLabel, 1, Qt::AlignVCenter);
}

QString ToastView::message() const {
    return m_messageLabel ? m_messageLabel->text() : QString();
}

void ToastView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    LayerStyle layer;
    layer.background = QColor::fromRgbF(0, 0, 0, 0.8f);
    layer.cornerRadius = CornerRadius;
    layer.paint(painter, QRectF(rect()));
}
