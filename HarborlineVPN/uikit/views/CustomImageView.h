#pragma once

#include "LayerStyle.h"

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QWidget>

// An image view (the image scaled down to fit, centred, never scaled up)
// with an opacity, a shadow, a border and rounded edges set by property
// name. With both `topCorners` and `bottomCorners` set every corner is
// rounded; with neither, `cornerRadius` is not applied at all. The image is
// clipped to the rounded shape. `leftCorners` is kept for the .ui files that
// set it and changes nothing on screen.
//
// The shadow is added when `shouldAddShadow` becomes true and follows the
// shadow properties while it is set; clearing it leaves the shadow as it is.
class CustomImageView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage image READ image WRITE setImage)
    Q_PROPERTY(qreal alphaVal READ alphaVal WRITE setAlphaVal)
    Q_PROPERTY(bool shouldAddShadow READ shouldAddShadow WRITE setShouldAddShadow)
    Q_PROPERTY(QSizeF shadowOffset READ shadowOffset WRITE setShadowOffset)
    Q_PROPERTY(qreal shadowRadius READ shadowRadius WRITE setShadowRadius)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius)
    Q_PROPERTY(bool topCorners READ topCorners WRITE setTopCorners)
    Q_PROPERTY(bool bottomCorners READ bottomCorners WRITE setBottomCorners)
    Q_PROPERTY(bool leftCorners READ leftCorners WRITE setLeftCorners)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth)

public:
    explicit CustomImageView(QWidget* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    qreal alphaVal() const { return m_alphaVal; }
    void setAlphaVal(qreal alpha);
    bool shouldAddShadow() const { return m_shouldAddShadow; }
    void setShouldAddShadow(bool on);
    QSizeF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(QSizeF offset);
    qreal shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(qreal radius);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    bool topCorners() const { return m_topCorners; }
    void setTopCorners(bool on);
    bool bottomCorners() const { return m_bottomCorners; }
    void setBottomCorners(bool on);
    bool leftCorners() const { return m_leftCorners; }
    void setLeftCorners(bool on);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor& color);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);

    const LayerStyle& layerStyle() const { return m_layer; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateCorners();
    void addShadow();

    QImage m_image;
    qreal m_alphaVal = 1.0;
    bool m_shouldAddShadow = false;
    QSizeF m_shadowOffset{0, 0};
    qreal m_shadowRadius = 0;
    qreal m_cornerRadius = 0;
    bool m_topCorners = false;
    bool m_bottomCorners = false;
    bool m_leftCorners = false;
    QColor m_shadowColor = QColor::fromRgbF(0.1f, 0.1f, 0.1f, 1.0f);
    qreal m_borderWidth = 0;
    LayerStyle m_layer;
};
