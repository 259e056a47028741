#include "SpaceTextView.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

SpaceTextView::SpaceTextView(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SpaceTextView::setText(const QString& text) {
    m_text = text;
    updateGeometry();
    update();
}

void SpaceTextView::setSpaceBetweenLines(qreal space) {
    m_spaceBetweenLines = space;
    updateGeometry();
    update();
}

void SpaceTextView::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

qreal SpaceTextView::layOut(QTextLayout& layout, qreal width) const {
    QString text = m_text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(text);
    layout.setFont(font());
    QTextOption option(m_alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    qreal bottom = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(width, 1));
        const qreal height = std::min(line.height(), m_spaceBetweenLines);
        line.setPosition(QPointF(0, y));
        bottom = y + height;
        y = bottom + m_spaceBetweenLines;
    }
    layout.endLayout();
    return bottom;
}

QList<qreal> SpaceTextView::lineTops(qreal width) const {
    QTextLayout layout;
    layOut(layout, width);
    QList<qreal> tops;
    for (int i = 0; i < layout.lineCount(); ++i)
        tops.append(layout.lineAt(i).y());
    return tops;
}

int SpaceTextView::heightForWidth(int width) const {
    QTextLayout layout;
    return int(std::ceil(layOut(layout, width)));
}

QSize SpaceTextView::sizeHint() const {
    const int width = std::max(fontMetrics().horizontalAdvance(m_text.section(QLatin1Char('\n'), 0, 0)), 1);
    const int preferred = std::min(width, 400);
    return QSize(preferred, heightForWidth(preferred));
}

QSize SpaceTextView::minimumSizeHint() const {
    return QSize(0, heightForWidth(std::max(width(), 1)));
}

void SpaceTextView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void SpaceTextView::paintEvent(QPaintEvent*) {
    QTextLayout layout;
    layOut(layout, width());
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, QPointF(0, 0));
}
