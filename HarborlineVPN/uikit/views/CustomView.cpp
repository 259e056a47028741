#include "CustomView.h"

CustomView::CustomView(QWidget* parent) : ShadowedLayerView(CornerRule::TopWinsForBoth, parent) {}
