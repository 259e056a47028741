#include "HideOnClose.h"

#include <QCloseEvent>
#include <QWidget>

bool HideOnClose::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) {
        if (auto* window = qobject_cast<QWidget*>(watched)) {
            event->ignore();
            window->hide();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
