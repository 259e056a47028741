#include "BackButton.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int ChevronWidth = 7;
constexpr int ChevronGap = 6;
constexpr int HorizontalPadding = 4;
constexpr int VerticalPadding = 6;

} // namespace

BackButton::BackButton(const QString& title, QWidget* parent) : QPushButton(title, parent) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    setFocusPolicy(Qt::StrongFocus);
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    setFont(bold);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize BackButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const int width = HorizontalPadding * 2 + ChevronWidth + ChevronGap + metrics.horizontalAdvance(text());
    return {width, metrics.height() + VerticalPadding * 2};
}

QSize BackButton::minimumSizeHint() const {
    return sizeHint();
}

void BackButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, isEnabled() ? QPalette::Link : QPalette::Text);

    const QRectF area = QRectF(rect()).adjusted(HorizontalPadding, VerticalPadding, -HorizontalPadding, -VerticalPadding);
    const qreal middle = area.center().y();
    const qreal half = ChevronWidth;
    QPainterPath chevron;
    chevron.moveTo(area.left() + ChevronWidth, middle - half);
    chevron.lineTo(area.left() + 1, middle);
    chevron.lineTo(area.left() + ChevronWidth, middle + half);
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);

    QFont shown = font();
    shown.setUnderline(m_hovered || isDown());
    painter.setFont(shown);
    painter.setPen(colour);
    const QRectF textArea = area.adjusted(ChevronWidth + ChevronGap, 0, 0, 0);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, text());
}

void BackButton::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void BackButton::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}
