#include "StyledLineEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleHints>

namespace {

// The application's style with a caret of no width, so that the field can
// draw its own in another colour than the text.
class NoCaretStyle : public QProxyStyle {
public:
    NoCaretStyle() : QProxyStyle(QApplication::style()->name()) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

StyledLineEdit::StyledLineEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { restartBlink(); });
    connect(this, &QLineEdit::textChanged, this, [this] { restartBlink(); });
}

void StyledLineEdit::setPlaceholderTextColor(const QColor& color) {
    m_placeholderTextColor = color;
    if (!color.isValid())
        return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, color);
    setPalette(palette);
}

void StyledLineEdit::setCaretColor(const QColor& color) {
    m_caretColor = color;
    if (color.isValid() && !m_ownCaretStyle) {
        m_ownCaretStyle = new NoCaretStyle;
        m_ownCaretStyle->setParent(this);
        setStyle(m_ownCaretStyle);
    }
    restartBlink();
}

bool StyledLineEdit::drawsCaret() const {
    return m_caretColor.isValid() && hasFocus() && !isReadOnly() && !hasSelectedText();
}

void StyledLineEdit::restartBlink() {
    m_caretOn = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (m_caretColor.isValid() && hasFocus() && flashTime > 0)
        m_blink.start(flashTime / 2, this);
    else
        m_blink.stop();
    update();
}

void StyledLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    restartBlink();
}

void StyledLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    m_blink.stop();
    update();
}

void StyledLineEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_blink.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    m_caretOn = !m_caretOn;
    update();
}

void StyledLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!drawsCaret() || !m_caretOn)
        return;
    // QLineEdit's caret rectangle reaches 5 pixels left of the caret.
    const QRect around = cursorRect();
    const int width =
        std::max(1, QApplication::style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    QPainter painter(this);
    painter.fillRect(QRect(around.x() + 5, around.y(), width, around.height() - 1), m_caretColor);
}
