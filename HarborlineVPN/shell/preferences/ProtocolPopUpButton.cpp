#include "ProtocolPopUpButton.h"

#include <QAbstractItemView>
#include <QScreen>

void ProtocolPopUpButton::showPopup() {
    QComboBox::showPopup();
    QWidget* list = openList();
    if (!list)
        return;
    const QPoint buttonTop = mapToGlobal(QPoint(0, 0));
    const QRect available = screen() ? screen()->availableGeometry() : QRect();
    const int top = buttonTop.y() - list->height();
    if (available.isValid() && top < available.top())
        return;
    list->move(list->x(), top);
}

QWidget* ProtocolPopUpButton::openList() const {
    QWidget* list = view() ? view()->window() : nullptr;
    return list && list != window() && list->isVisible() ? list : nullptr;
}
