#pragma once

#include <QColor>
#include <QWidget>

// A panel in the brand orange (234, 112, 36), drawn as a gradient with
// `cornerRadius` and clipped to it; or, with `isSolidColor`, filled with
// `bgColor` with square corners.
class CustomGradientView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius)
    Q_PROPERTY(bool isSolidColor READ isSolidColor WRITE setIsSolidColor)
    Q_PROPERTY(QColor bgColor READ bgColor WRITE setBgColor)

public:
    static QColor brandColor() { return QColor::fromRgb(234, 112, 36); }

    explicit CustomGradientView(QWidget* parent = nullptr);

    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    bool isSolidColor() const { return m_isSolidColor; }
    void setIsSolidColor(bool on);
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_cornerRadius = 0;
    bool m_isSolidColor = false;
    QColor m_bgColor = Qt::transparent;
};
