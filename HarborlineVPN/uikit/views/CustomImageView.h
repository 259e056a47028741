#pragma once

#include "ShadowedLayerView.h"

#include <QImage>

// An image view (the image scaled down to fit, centred, never scaled up)
// with an opacity, a shadow, a border (black unless `borderColor` says
// otherwise) and rounded edges set by property name. With both `topCorners`
// and `bottomCorners` set every corner is rounded; with neither,
// `cornerRadius` is not applied at all. The image is clipped to the rounded
// shape, drawn over the fill and under the border.
class CustomImageView : public ShadowedLayerView {
    Q_OBJECT
    Q_PROPERTY(QImage image READ image WRITE setImage)
    Q_PROPERTY(qreal alphaVal READ alphaVal WRITE setAlphaVal)

public:
    explicit CustomImageView(QWidget* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    qreal alphaVal() const { return m_alphaVal; }
    void setAlphaVal(qreal alpha);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    qreal m_alphaVal = 1.0;
};
