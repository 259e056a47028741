#pragma once

#include "LocationListModel.h"

#include <QAbstractListModel>
#include <QList>

#include <memory>

// The rows of the sectioned location list as one flat Qt item model: a
// fixed section 0 (its header and the filter bar) and a list section whose
// rows follow the chosen filter (all locations and the PF and P2P subsets,
// the recents, or the favourites). The row count and the mapping from a
// row to its section are worked out only from numberOfSections(),
// rowsInSection() and sectionForRow(), so the same table routines serve any
// sectioned list.
//
// A list section with rows starts with its header; an empty recents or
// favourites list shows one empty-list row without a header; an empty
// location list shows nothing at all. Qt Core only; main thread.
class SectionedLocationModel : public QAbstractListModel {
    Q_OBJECT

public:
    using ServerPtr = LocationListModel::ServerPtr;
    using ServerList = QList<ServerPtr>;

    // The filter-bar choices; the raw value is the bar's button tag.
    enum class Filter { All = 0, Recents = 1, Favorites = 2, PF = 3, P2P = 4 };

    enum class RowKind { None, Header, FilterBar, Location, Recent, Favorite, Empty };

    // The location roles are those of LocationListModel, so that the row
    // painters read both models alike.
    enum Role { KindRole = LocationListModel::IdRole + 1, SectionRole, HeaderTextRole };

    struct Position {
        int section = 0;
        int row = 0;
        bool operator==(const Position&) const = default;
    };

    explicit SectionedLocationModel(QObject* parent = nullptr);

    // What the list section shows: `locations` under All, PF and P2P,
    // `recents` under Recents, `favorites` under Favorites.
    void setFilterType(Filter filter);
    Filter filterType() const { return m_filter; }
    void setLocations(ServerList rows);
    void setRecents(ServerList rows);
    void setFavorites(ServerList rows);
    const ServerList& locations() const { return m_locations; }
    const ServerList& recents() const { return m_recents; }
    const ServerList& favorites() const { return m_favorites; }
    // The list the list section shows under the current filter.
    const ServerList& currentList() const;

    // The section scheme.
    int numberOfSections() const { return 2; }
    int rowsInSection(int section) const;
    bool sectionHasHeader(int section) const;
    // (section, row in section) of a row; (0, 0) for a row outside them all.
    Position sectionForRow(int row) const;

    RowKind kind(int row) const;
    ServerPtr server(int row) const;
    // The text of a header row: "SERVER TYPE" for section 0, the filter's
    // title for the list section.
    QString headerText(int row) const;
    // Headers and the empty-list row cannot be chosen.
    bool isSelectable(int row) const;
    // "LOCATIONS", "RECENTS", "FAVORITES", "PF", "P2P".
    static QString title(Filter filter);
    // A bar tag as a filter; none for a tag outside 0 to 4.
    static std::optional<Filter> filterFromTag(int tag);

    // Redraws every row showing the location `id`; false when none does.
    bool reloadRow(const QString& id);
    // Redraws every row (the locations changed in place).
    void reloadAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    template <typename Change> void reset(Change change);

    Filter m_filter = Filter::All;
    ServerList m_locations;
    ServerList m_recents;
    ServerList m_favorites;
};
