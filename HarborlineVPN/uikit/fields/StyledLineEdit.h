#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QLineEdit>

// A line edit whose caret and placeholder take chosen colours; the base of
// the kit's text fields. The text is centred vertically, as QLineEdit does.
//
// With a caret colour set, the field draws its caret itself (blinking at the
// platform's rate while it has the focus); without one the caret is the
// platform's own, in the text colour.
class StyledLineEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QColor placeholderTextColor READ placeholderTextColor WRITE setPlaceholderTextColor)

public:
    explicit StyledLineEdit(QWidget* parent = nullptr);

    // Invalid: the palette's placeholder colour.
    QColor placeholderTextColor() const { return m_placeholderTextColor; }
    void setPlaceholderTextColor(const QColor& color);

    // Invalid: the platform's caret.
    QColor caretColor() const { return m_caretColor; }
    void setCaretColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void restartBlink();
    bool drawsCaret() const;

    QColor m_placeholderTextColor;
    QColor m_caretColor;
    QStyle* m_ownCaretStyle = nullptr;
    QBasicTimer m_blink;
    bool m_caretOn = true;
};
