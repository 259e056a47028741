#include "LocationTableView.h"

#include "LocationListModel.h"

#include <ReturnKey.h>

#include <QKeyEvent>

#include <utility>

LocationTableView::LocationTableView(const QString& accessibleName, QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("tableView"));
    setAccessibleName(accessibleName);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
}

void LocationTableView::setModel(QAbstractItemModel* model) {
    for (const QMetaObject::Connection& connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    QListView::setModel(model);
    if (!model)
        return;
    // The view forgets its cursor on a reset (connected first, by the
    // base): the location is noted before and looked up after.
    m_modelConnections = {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                [this] { m_cursorLocation = currentIndex().data(LocationListModel::IdRole).toString(); }),
        connect(model, &QAbstractItemModel::modelReset, this, [this] { restoreCursor(); }),
    };
}

void LocationTableView::restoreCursor() {
    const QString id = std::exchange(m_cursorLocation, QString());
    if (id.isEmpty() || !selectionModel())
        return;
    const QModelIndexList found = model()->match(model()->index(0, modelColumn(), rootIndex()),
                                                 LocationListModel::IdRole, id, 1, Qt::MatchExactly);
    if (!found.isEmpty() && (model()->flags(found.front()) & Qt::ItemIsEnabled))
        selectionModel()->setCurrentIndex(found.front(), QItemSelectionModel::NoUpdate);
}

QModelIndex LocationTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex target = QListView::moveCursor(action, modifiers);
    const bool jump = action == MoveHome || action == MoveEnd || action == MovePageUp || action == MovePageDown;
    if (!jump || !target.isValid() || (model()->flags(target) & Qt::ItemIsEnabled))
        return target;
    // The list's own moves go onto such a row only by these keys: on to the
    // nearest row one can choose, back towards the cursor.
    const int step = action == MoveHome || action == MovePageUp ? 1 : -1;
    for (int row = target.row() + step; row >= 0 && row < model()->rowCount(rootIndex()); row += step) {
        const QModelIndex candidate = model()->index(row, modelColumn(), rootIndex());
        if (!isRowHidden(row) && (model()->flags(candidate) & Qt::ItemIsEnabled))
            return candidate;
    }
    return target;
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
