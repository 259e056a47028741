#pragma once

#include "LayerBackedView.h"

#include <QColor>
#include <QSizeF>

// A layer-backed view with a drop shadow set by property name. The shadow is
// added when `shouldAddShadow` becomes true, and follows `shadowOffset`,
// `shadowRadius` and `shadowColor` while that flag is set; clearing the flag
// leaves the shadow as it is.
class ShadowedLayerView : public LayerBackedView {
    Q_OBJECT
    Q_PROPERTY(bool shouldAddShadow READ shouldAddShadow WRITE setShouldAddShadow)
    Q_PROPERTY(QSizeF shadowOffset READ shadowOffset WRITE setShadowOffset)
    Q_PROPERTY(qreal shadowRadius READ shadowRadius WRITE setShadowRadius)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)

public:
    bool shouldAddShadow() const { return m_shouldAddShadow; }
    void setShouldAddShadow(bool on);
    QSizeF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(QSizeF offset);
    qreal shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(qreal radius);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor& color);

protected:
    ShadowedLayerView(CornerRule rule, QWidget* parent);

private:
    void addShadow();

    bool m_shouldAddShadow = false;
    QSizeF m_shadowOffset{0, 0};
    qreal m_shadowRadius = 0;
    QColor m_shadowColor = QColor::fromRgbF(0.1f, 0.1f, 0.1f, 1.0f);
};
