#include "CustomStackView.h"

CustomStackView::CustomStackView(QWidget* parent) : LayerBackedView(CornerRule::AllForBoth, parent) {}
