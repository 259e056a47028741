#include "UpdateView.h"

UpdateView::UpdateView(QWidget* parent) : QWidget(parent) {}

std::optional<QString> UpdateView::message() const {
    return m_message;
}
