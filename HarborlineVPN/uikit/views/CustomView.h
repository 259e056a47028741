#pragma once

#include "LayerStyle.h"

#include <QColor>
#include <QSizeF>
#include <QWidget>

// A panel whose fill, border, rounded edges and shadow a .ui file sets by
// property name. With both `topCorners` and `bottomCorners` set only the top
// edge is rounded; with neither, `cornerRadius` rounds the corners the mask
// already allows (all four at first).
//
// The shadow is added when `shouldAddShadow` becomes true, and follows
// `shadowOffset`, `shadowRadius` and `shadowColor` while that flag is set;
// clearing the flag leaves the shadow as it is.
class CustomView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius)
    Q_PROPERTY(bool topCorners READ topCorners WRITE setTopCorners)
    Q_PROPERTY(bool bottomCorners READ bottomCorners WRITE setBottomCorners)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(bool shouldAddShadow READ shouldAddShadow WRITE setShouldAddShadow)
    Q_PROPERTY(QSizeF shadowOffset READ shadowOffset WRITE setShadowOffset)
    Q_PROPERTY(qreal shadowRadius READ shadowRadius WRITE setShadowRadius)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)

public:
    explicit CustomView(QWidget* parent = nullptr);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    bool topCorners() const { return m_topCorners; }
    void setTopCorners(bool on);
    bool bottomCorners() const { return m_bottomCorners; }
    void setBottomCorners(bool on);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    bool shouldAddShadow() const { return m_shouldAddShadow; }
    void setShouldAddShadow(bool on);
    QSizeF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(QSizeF offset);
    qreal shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(qreal radius);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor& color);

    // What paintEvent draws.
    const LayerStyle& layerStyle() const { return m_layer; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateLayer();
    void addShadow();

    QColor m_backgroundColor;
    qreal m_cornerRadius = 0;
    bool m_topCorners = false;
    bool m_bottomCorners = false;
    qreal m_borderWidth = 0;
    QColor m_borderColor = Qt::transparent;
    bool m_shouldAddShadow = false;
    QSizeF m_shadowOffset{0, 0};
    qreal m_shadowRadius = 0;
    QColor m_shadowColor = QColor::fromRgbF(0.1f, 0.1f, 0.1f, 1.0f);
    LayerStyle m_layer;
};
