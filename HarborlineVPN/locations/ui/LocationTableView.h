#pragma once

#include <QListView>

#include <functional>

// The list of the location screens: one painted row per location, no row
// selection: the arrows move the current row, the keyboard's cursor, and
// choose nothing. Return or Enter on the current row (ReturnKey: not a held
// key's repeat) is reported as rowActivated, so that the keyboard (and a
// screen reader, which moves the current row) opens a row as a click does.
// Left, Right and Space on the current row go first to the row keys, if
// set, for a row with parts of its own (a row of tiles); the list takes
// those they leave. The list carries an accessible name so that assistive
// tools find it.
class LocationTableView : public QListView {
    Q_OBJECT

public:
    // A key on the row of `index`; whether it was taken.
    using RowKeys = std::function<bool(const QModelIndex& index, int key)>;

    explicit LocationTableView(const QString& accessibleName, QWidget* parent = nullptr);

    void setRowKeys(RowKeys keys) { m_rowKeys = std::move(keys); }

signals:
    void rowActivated(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    RowKeys m_rowKeys;
};
