#pragma once

#include "LayerBackedView.h"

// A container (its layout comes from the .ui file or its owner) with a fill,
// a border and rounded edges set by property name. With both `topCorners`
// and `bottomCorners` set every corner is rounded; with neither,
// `cornerRadius` rounds the corners the mask already allows.
class CustomStackView : public LayerBackedView {
    Q_OBJECT

public:
    explicit CustomStackView(QWidget* parent = nullptr);
};
