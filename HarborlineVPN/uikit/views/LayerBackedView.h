#pragma once

#include "LayerStyle.h"

#include <QColor>
#include <QWidget>

// The base of the kit views that draw their own rectangle from properties a
// .ui file sets by name: fill, border and rounded edges. Each setter updates
// `layerStyle()`, which paintEvent draws before the children. How the
// `topCorners` and `bottomCorners` flags turn into a radius and a mask is the
// subclass's CornerRule. `leftCorners` is kept for the .ui files that set it
// and changes nothing on screen.
class LayerBackedView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius)
    Q_PROPERTY(bool topCorners READ topCorners WRITE setTopCorners)
    Q_PROPERTY(bool bottomCorners READ bottomCorners WRITE setBottomCorners)
    Q_PROPERTY(bool leftCorners READ leftCorners WRITE setLeftCorners)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)

public:
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    bool topCorners() const { return m_topCorners; }
    void setTopCorners(bool on);
    bool bottomCorners() const { return m_bottomCorners; }
    void setBottomCorners(bool on);
    bool leftCorners() const { return m_leftCorners; }
    void setLeftCorners(bool on);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);

    // What paintEvent draws.
    const LayerStyle& layerStyle() const { return m_layer; }

protected:
    LayerBackedView(CornerRule rule, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;

private:
    void updateLayer();

    CornerRule m_cornerRule;
    QColor m_backgroundColor;
    qreal m_cornerRadius = 0;
    bool m_topCorners = false;
    bool m_bottomCorners = false;
    bool m_leftCorners = false;
    qreal m_borderWidth = 0;
    QColor m_borderColor = Qt::transparent;
    LayerStyle m_layer;
};
