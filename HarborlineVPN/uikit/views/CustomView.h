#pragma once

#include "ShadowedLayerView.h"

// A panel whose fill, border, rounded edges and shadow a .ui file sets by
// property name. With both `topCorners` and `bottomCorners` set only the top
// edge is rounded; with neither, `cornerRadius` rounds the corners the mask
// already allows (all four at first).
class CustomView : public ShadowedLayerView {
    Q_OBJECT

public:
    explicit CustomView(QWidget* parent = nullptr);
};
