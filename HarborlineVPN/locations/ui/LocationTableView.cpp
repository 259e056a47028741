#include "LocationTableView.h"

#include <ReturnKey.h>

#include <QKeyEvent>

LocationTableView::LocationTableView(const QString& accessibleName, QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("tableView"));
    setAccessibleName(accessibleName);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
}

void LocationTableView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool forRow = (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Space) &&
                        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (forRow && m_rowKeys && currentIndex().isValid() && m_rowKeys(currentIndex(), key)) {
        event->accept();
        return;
    }
    switch (ReturnKey::of(*event)) {
    case ReturnKey::Effect::Press:
        if (!currentIndex().isValid())
            break;
        emit rowActivated(currentIndex());
        event->accept();
        return;
    case ReturnKey::Effect::Swallow:
        event->accept();
        return;
    case ReturnKey::Effect::None:
        break;
    }
    QListView::keyPressEvent(event);
}
