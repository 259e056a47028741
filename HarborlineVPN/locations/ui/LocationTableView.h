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
// those they leave. The cursor passes over the rows one cannot choose (not
// enabled: a caption, an empty-list line), Home, End and the page keys
// too. A reload of the whole list keeps the cursor on the location it was
// on, where the new rows still show it. The list carries an
// accessible name so that assistive tools find it.
class LocationTableView : public QListView {
    Q_OBJECT

public:
    // A key on the row of `index`; whether it was taken.
    using RowKeys = std::function<bool(const QModelIndex& index, int key)>;

    explicit LocationTableView(const QString& accessibleName, QWidget* parent = nullptr);

    void setRowKeys(RowKeys keys) { m_rowKeys = std::move(keys); }
    void setModel(QAbstractItemModel* model) override;

signals:
    void rowActivated(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    // After a reload: the cursor back on the location it was on before.
    void restoreCursor();

    RowKeys m_rowKeys;
    QList<QMetaObject::Connection> m_modelConnections;
    QString m_cursorLocation; // the id of the cursor's location during a reload
};
