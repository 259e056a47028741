#include "LocationListModel.h"

LocationListModel::LocationListModel(QObject* parent) : QAbstractListModel(parent) {}

void LocationListModel::setRows(const QList<ServerPtr>& rows) {
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

LocationListModel::ServerPtr LocationListModel::server(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

bool LocationListModel::reloadRow(const QString& id) {
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row) && m_rows.at(row)->id == id) {
            const QModelIndex changed = index(row);
            emit dataChanged(changed, changed);
            return true;
        }
    }
    return false;
}

void LocationListModel::reloadAll() {
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
}

int LocationListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LocationListModel::data(const QModelIndex& index, int role) const {
    const ServerPtr row = server(index.row());
    if (!index.isValid() || !row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row->name;
    case ServerRole:
        return QVariant::fromValue(row);
    case IdRole:
        return row->id;
    case RowTypeRole:
        return int(rowTypeOf(*row));
    case HasCitiesRole:
        return m_showsCities && row->servers && !row->servers->isEmpty();
    default:
        return {};
    }
}

RowType LocationListModel::rowTypeOf(const KeelDataFetcherTypes::Server& server) {
    switch (server.type) {
    case KeelDataFetcherTypes::ServerType::Country:
        return RowType::Country;
    case KeelDataFetcherTypes::ServerType::City:
        return RowType::City;
    case KeelDataFetcherTypes::ServerType::FastestServer:
        return RowType::FastestServer;
    case KeelDataFetcherTypes::ServerType::DedicatedIp:
        return RowType::DedicatedIp;
    case KeelDataFetcherTypes::ServerType::Shortcut:
        return RowType::NotSet;
    }
    return RowType::NotSet;
}
