#include "LeftPanelListModel.h"

#include <LocationListModel.h>
#include <RowType.h>

LeftPanelListModel::LeftPanelListModel(LeftPanelViewModel& model, QObject* parent)
    : QAbstractListModel(parent), m_model(model) {
    // Each rebuild replaces the whole list.
    connect(&m_model, &LeftPanelViewModel::contentChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int LeftPanelListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_model.content().size());
}

QVariant LeftPanelListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const LeftPanelViewModel::Entry& entry = m_model.content().at(index.row());
    using Kind = LeftPanelViewModel::Entry::Kind;
    switch (role) {
    case KindRole:
        return int(entry.kind);
    case HeaderImageRole:
        return entry.header.imageName;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (entry.kind == Kind::Header)
            return entry.header.name;
        if (entry.kind == Kind::EmptyRow)
            return entry.message;
        return entry.server ? entry.server->name : QString();
    case LocationListModel::ServerRole:
        return entry.server ? QVariant::fromValue(entry.server) : QVariant();
    case LocationListModel::RowTypeRole:
        return int(RowType::Favorite);
    case LocationListModel::HasCitiesRole:
        return false;
    case LocationListModel::IdRole:
        return entry.server ? entry.server->id : QString();
    default:
        return {};
    }
}

Qt::ItemFlags LeftPanelListModel::flags(const QModelIndex& index) const {
    // A heading and the empty-list line are not enabled: the list's cursor
    // passes over them.
    if (!index.isValid() ||
        m_model.content().value(index.row()).kind != LeftPanelViewModel::Entry::Kind::Item)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
