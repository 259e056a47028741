#include "UpdateView.h"

UpdateView::UpdateView(QWidget* parent) : QWidget(parent) {}
