#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPushButton>

// A filled borderless button: `backgroundColor` fill, corners rounded to a
// tenth of its height when `roundCorners` is set (the height at that
// moment), and the brand's blue gradient over the fill once `enableGradient`
// is set. Clearing either flag leaves the look as it is.
class CustomButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(bool roundCorners READ roundCorners WRITE setRoundCorners)
    Q_PROPERTY(bool enableGradient READ enableGradient WRITE setEnableGradient)

public:
    static QColor gradientStartColor() { return QColor::fromRgbF(0.02f, 0.396f, 0.98f, 1.0f); }
    static QColor gradientEndColor() { return QColor::fromRgbF(0.086f, 0.686f, 0.988f, 1.0f); }

    explicit CustomButton(QWidget* parent = nullptr);
    explicit CustomButton(const QString& title, QWidget* parent = nullptr);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    bool roundCorners() const { return m_roundCorners; }
    void setRoundCorners(bool on);
    bool enableGradient() const { return m_enableGradient; }
    void setEnableGradient(bool on);

    qreal cornerRadius() const { return m_cornerRadius; }
    bool drawsGradient() const { return m_drawsGradient; }

    // The gradient over a button of `width`: from the start colour at 40 % of
    // the width to the end colour at 140 %, so the visible part runs from the
    // deep blue at the left to about the middle of the two at the right.
    static QLinearGradient gradient(qreal width);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void init();

    QColor m_backgroundColor;
    bool m_roundCorners = false;
    bool m_enableGradient = false;
    bool m_drawsGradient = false;
    qreal m_cornerRadius = 0;
};
