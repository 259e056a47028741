#pragma once

#include "RowType.h"

#include <KeelDataFetcherServer.h>

#include <QAbstractListModel>
#include <QList>

#include <functional>
#include <memory>

// The rows a location list shows, as a Qt item model: one row per location,
// no widget per row (LocationsCellView paints them). A new list resets the
// model; a changed row (its star, its latency) is redrawn alone.
class LocationListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using ServerPtr = std::shared_ptr<KeelDataFetcherTypes::Server>;
    enum Role { ServerRole = Qt::UserRole + 1, RowTypeRole, HasCitiesRole, IdRole };

    explicit LocationListModel(QObject* parent = nullptr);

    // Whether a row shows the arrow towards a country's cities.
    void setShowsCities(bool shows) { m_showsCities = shows; }
    void setRows(const QList<ServerPtr>& rows);
    const QList<ServerPtr>& rows() const { return m_rows; }
    ServerPtr server(int row) const;
    // Redraws the first row whose id is `id`; false when none is shown.
    bool reloadRow(const QString& id);
    void reloadAll();

    // The row kind a location of this type takes in a plain list.
    static RowType rowTypeOf(const KeelDataFetcherTypes::Server& server);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<ServerPtr> m_rows;
    bool m_showsCities = false;
};
