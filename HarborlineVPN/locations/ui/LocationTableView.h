#pragma once

#include <QListView>

// The list of the location screens: one painted row per location, no row
// selection: the arrows move the current row, the keyboard's cursor, and
// choose nothing. Return or Enter on the current row (ReturnKey: not a held
// key's repeat) is reported as rowActivated, so that the keyboard (and a
// screen reader, which moves the current row) opens a row as a click does.
// The list carries an accessible name so that assistive tools find it.
class LocationTableView : public QListView {
    Q_OBJECT

public:
    explicit LocationTableView(const QString& accessibleName, QWidget* parent = nullptr);

signals:
    void rowActivated(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
