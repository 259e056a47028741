#include "LocationTableView.h"

#include <QKeyEvent>

LocationTableView::LocationTableView(const QString& accessibleName, QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("tableView"));
    setAccessibleName(accessibleName);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
}

void LocationTableView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit rowActivated(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}
