#pragma once

#include <QListWidget>

// The account picker's list: the row chosen is the selected one, and only
// the user chooses, with a click, or with Space, Return or Enter on the
// current row (ReturnKey: not a held key's repeat). The current row is
// the keyboard's cursor: the arrows (and Home, End, the page keys) move
// it and choose nothing, nor does the current row that a list takes when
// Tab or a window coming up gives it the focus.
class AccountPickerList : public QListWidget {
    Q_OBJECT

public:
    explicit AccountPickerList(QWidget* parent = nullptr);

    // The chosen row; -1 before the user chose.
    int chosenRow() const;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void keyPressEvent(QKeyEvent* event) override;
};
