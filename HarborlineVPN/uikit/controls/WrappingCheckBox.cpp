#include "WrappingCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int kTitleFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

WrappingCheckBox::WrappingCheckBox(const QString& title, QWidget* parent) : QCheckBox(title, parent) {
    // Taller when it wraps: its height follows its width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum, QSizePolicy::CheckBox);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize WrappingCheckBox::around(const QSize& lines) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_CheckBox, &option, lines, this);
}

int WrappingCheckBox::besideTitle() const {
    return around(QSize(0, 0)).width();
}

QSize WrappingCheckBox::lines(int width) const {
    return fontMetrics()
        .boundingRect(QRect(0, 0, std::max(width, 1), QWIDGETSIZE_MAX), kTitleFlags, text())
        .size();
}

QSize WrappingCheckBox::sizeHint() const {
    return around(fontMetrics().size(0, text()));
}

QSize WrappingCheckBox::minimumSizeHint() const {
    // As narrow as the longest word.
    int word = 0;
    for (const QString& part : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        word = std::max(word, fontMetrics().horizontalAdvance(part));
    const int width = besideTitle() + word;
    return QSize(width, heightForWidth(width));
}

int WrappingCheckBox::heightForWidth(int width) const {
    return around(lines(width - besideTitle())).height();
}

void WrappingCheckBox::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const int boxWidth = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int boxHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    const int gap = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    const int titleWidth = std::max(0, width() - besideTitle());
    // The style's margin above the title, and the box centred on its first
    // line.
    const QSize title = lines(titleWidth);
    const int top = std::max(0, (around(title).height() - title.height()) / 2);
    QStyleOptionButton box = option;
    box.rect = QStyle::visualRect(
        layoutDirection(), rect(),
        QRect(0, std::max(0, top + (fontMetrics().height() - boxHeight) / 2), boxWidth, boxHeight));
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);
    const QRect titleRect = QStyle::visualRect(
        layoutDirection(), rect(), QRect(boxWidth + gap, top, titleWidth, std::max(0, height() - top)));
    painter.drawItemText(titleRect, kTitleFlags, palette(), isEnabled(), text(), QPalette::WindowText);
}

bool WrappingCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}
