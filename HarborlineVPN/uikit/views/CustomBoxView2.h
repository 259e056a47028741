#pragma once

#include "AssetCatalog.h"
#include "LayerStyle.h"

#include <QColor>
#include <QFrame>
#include <QImage>

// A card filled with the catalogue's colour "BottomColor" (for the current
// appearance; no fill when the catalogue lacks it), with corners of radius
// 12 on the edges `topCorners` and `bottomCorners` choose (both, at first),
// an optional stretched `backgroundImagee`, and a soft shadow once
// `isAddShadow` is set. Its own `backgroundColor` and `leftCorners` are kept
// for the .ui files that set them and do not paint.
class CustomBoxView2 : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QImage backgroundImagee READ backgroundImagee WRITE setBackgroundImagee)
    Q_PROPERTY(bool topCorners READ topCorners WRITE setTopCorners)
    Q_PROPERTY(bool bottomCorners READ bottomCorners WRITE setBottomCorners)
    Q_PROPERTY(bool leftCorners READ leftCorners WRITE setLeftCorners)
    Q_PROPERTY(bool isAddShadow READ isAddShadow WRITE setIsAddShadow)

public:
    static constexpr qreal CornerRadius = 12.0;
    static constexpr const char* FillColorName = "BottomColor";

    explicit CustomBoxView2(QWidget* parent = nullptr, AssetCatalog catalog = AssetCatalog::main());

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QImage backgroundImagee() const { return m_backgroundImage; }
    void setBackgroundImagee(const QImage& image);
    bool topCorners() const { return m_topCorners; }
    void setTopCorners(bool on);
    bool bottomCorners() const { return m_bottomCorners; }
    void setBottomCorners(bool on);
    bool leftCorners() const { return m_leftCorners; }
    void setLeftCorners(bool on);
    bool isAddShadow() const { return m_isAddShadow; }
    void setIsAddShadow(bool on);

    // What paintEvent draws, with the fill of the current appearance.
    LayerStyle layerStyle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AssetCatalog m_catalog;
    QColor m_backgroundColor;
    QImage m_backgroundImage;
    bool m_topCorners = true;
    bool m_bottomCorners = true;
    bool m_leftCorners = false;
    bool m_isAddShadow = false;
    LayerStyle m_corners;
};
