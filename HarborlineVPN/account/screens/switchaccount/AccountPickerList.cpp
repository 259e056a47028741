#include "AccountPickerList.h"

#include <ReturnKey.h>

#include <QKeyEvent>

AccountPickerList::AccountPickerList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int AccountPickerList::chosenRow() const {
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : row(chosen.constFirst());
}

QItemSelectionModel::SelectionFlags AccountPickerList::selectionCommand(const QModelIndex& index,
                                                                        const QEvent* event) const {
    if (event && event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return QItemSelectionModel::NoUpdate;
    }
    return QListWidget::selectionCommand(index, event);
}

void AccountPickerList::keyPressEvent(QKeyEvent* event) {
    switch (ReturnKey::of(*event)) {
    case ReturnKey::Effect::Press:
        if (!currentIndex().isValid())
            break;
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
        event->accept();
        return;
    case ReturnKey::Effect::Swallow:
        event->accept();
        return;
    case ReturnKey::Effect::None:
        break;
    }
    QListWidget::keyPressEvent(event);
}
