#include "SectionedLocationModel.h"

namespace {

constexpr int kServerTypeSection = 0;
constexpr int kListSection = 1;

} // namespace

SectionedLocationModel::SectionedLocationModel(QObject* parent) : QAbstractListModel(parent) {}

template <typename Change> void SectionedLocationModel::reset(Change change) {
    beginResetModel();
    change();
    endResetModel();
}

void SectionedLocationModel::setFilterType(Filter filter) {
    reset([&] { m_filter = filter; });
}

void SectionedLocationModel::setLocations(ServerList rows) {
    reset([&] { m_locations = std::move(rows); });
}

void SectionedLocationModel::setRecents(ServerList rows) {
    reset([&] { m_recents = std::move(rows); });
}

void SectionedLocationModel::setFavorites(ServerList rows) {
    reset([&] { m_favorites = std::move(rows); });
}

const SectionedLocationModel::ServerList& SectionedLocationModel::currentList() const {
    switch (m_filter) {
    case Filter::Recents:
        return m_recents;
    case Filter::Favorites:
        return m_favorites;
    case Filter::All:
    case Filter::PF:
    case Filter::P2P:
        break;
    }
    return m_locations;
}

bool SectionedLocationModel::sectionHasHeader(int section) const {
    if (section == kServerTypeSection)
        return true;
    if (section == kListSection)
        return !currentList().isEmpty();
    return false;
}

int SectionedLocationModel::rowsInSection(int section) const {
    if (section == kServerTypeSection)
        return 2;
    if (section != kListSection)
        return 0;
    const ServerList& list = currentList();
    if (!list.isEmpty())
        return 1 + int(list.size());
    // An empty location list shows nothing; empty recents and favourites
    // say so in one row.
    return (m_filter == Filter::Recents || m_filter == Filter::Favorites) ? 1 : 0;
}

SectionedLocationModel::Position SectionedLocationModel::sectionForRow(int row) const {
    int start = 0;
    for (int section = 0; section < numberOfSections(); ++section) {
        const int end = start + rowsInSection(section);
        if (row >= start && row < end)
            return {section, row - start};
        start = end;
    }
    return {};
}

SectionedLocationModel::RowKind SectionedLocationModel::kind(int row) const {
    if (row < 0 || row >= rowCount())
        return RowKind::None;
    const Position at = sectionForRow(row);
    if (at.row == 0 && sectionHasHeader(at.section))
        return RowKind::Header;
    if (at.section == kServerTypeSection)
        return RowKind::FilterBar;
    if (currentList().isEmpty())
        return RowKind::Empty;
    switch (m_filter) {
    case Filter::Recents:
        return RowKind::Recent;
    case Filter::Favorites:
        return RowKind::Favorite;
    case Filter::All:
    case Filter::PF:
    case Filter::P2P:
        break;
    }
    return RowKind::Location;
}

SectionedLocationModel::ServerPtr SectionedLocationModel::server(int row) const {
    switch (kind(row)) {
    case RowKind::Location:
    case RowKind::Recent:
    case RowKind::Favorite:
        return currentList().value(sectionForRow(row).row - 1);
    default:
        return nullptr;
    }
}

QString SectionedLocationModel::title(Filter filter) {
    switch (filter) {
    case Filter::All:
        return QStringLiteral("LOCATIONS");
    case Filter::Recents:
        return QStringLiteral("RECENTS");
    case Filter::Favorites:
        return QStringLiteral("FAVORITES");
    case Filter::PF:
        return QStringLiteral("PF");
    case Filter::P2P:
        return QStringLiteral("P2P");
    }
    return {};
}

std::optional<SectionedLocationModel::Filter> SectionedLocationModel::filterFromTag(int tag) {
    if (tag < int(Filter::All) || tag > int(Filter::P2P))
        return std::nullopt;
    return Filter(tag);
}

QString SectionedLocationModel::headerText(int row) const {
    if (kind(row) != RowKind::Header)
        return {};
    return sectionForRow(row).section == kServerTypeSection ? QStringLiteral("SERVER TYPE") : title(m_filter);
}

bool SectionedLocationModel::isSelectable(int row) const {
    const RowKind rowKind = kind(row);
    return rowKind != RowKind::None && rowKind != RowKind::Header && rowKind != RowKind::Empty;
}

bool SectionedLocationModel::reloadRow(const QString& id) {
    bool found = false;
    for (int row = 0; row < rowCount(); ++row) {
        const ServerPtr shown = server(row);
        if (shown && shown->id == id) {
            const QModelIndex changed = index(row);
            emit dataChanged(changed, changed);
            found = true;
        }
    }
    return found;
}

void SectionedLocationModel::reloadAll() {
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}

int SectionedLocationModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    int rows = 0;
    for (int section = 0; section < numberOfSections(); ++section)
        rows += rowsInSection(section);
    return rows;
}

QVariant SectionedLocationModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    const RowKind rowKind = kind(row);
    switch (role) {
    case KindRole:
        return int(rowKind);
    case SectionRole:
        return sectionForRow(row).section;
    case HeaderTextRole:
        return headerText(row);
    default:
        break;
    }
    const ServerPtr location = server(row);
    if (!location)
        return role == Qt::DisplayRole || role == Qt::AccessibleTextRole ? QVariant(headerText(row)) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return location->name;
    case LocationListModel::ServerRole:
        return QVariant::fromValue(location);
    case LocationListModel::IdRole:
        return location->id;
    case LocationListModel::RowTypeRole:
        return int(rowKind == RowKind::Recent ? RowType::Recent : LocationListModel::rowTypeOf(*location));
    case LocationListModel::HasCitiesRole:
        return rowKind == RowKind::Location && location->servers && !location->servers->isEmpty();
    default:
        return {};
    }
}

Qt::ItemFlags SectionedLocationModel::flags(const QModelIndex& index) const {
    // The headers and the empty-list line are no rows to choose: not
    // enabled, so that the list's cursor passes over them (they paint their
    // own colours, not the disabled ones).
    if (!index.isValid() || !isSelectable(index.row()))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
