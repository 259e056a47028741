#pragma once

#include <KeelDataFetcherServer.h>

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The rules by which the location lists are searched, filtered and ordered,
// as pure functions over rows. No predicate language: a search matches when
// the folded search text (LocationFolding) is a substring of a row's folded
// name or of its folded country code, and the server filters test features.
//
// Rows are folded once, when an index is built; a keystroke then costs one
// fold of the search text and a substring scan.
namespace LocationSearch {

using Server = KeelDataFetcherTypes::Server;
using ServerPtr = std::shared_ptr<Server>;
using ServerList = QList<ServerPtr>;

// The orders of the lists; the raw value is the sort sheet's code.
enum class SortOrder { Alphabetical = 0, Popularity = 1, Ping = 2 };
// 0, 1 and 2; any other code gives Ping (the sheet's "any other" choice).
SortOrder sortOrderFromCode(int code);

// The server filters; the raw values are "P2P", "PF" and "None".
enum class FilterBy { P2P, PF, None };

// The one definition of a P2P location: its features name "p2p" in any case.
bool isP2P(const Server& server);
// True when the row carries the filter's feature (compared without case);
// None keeps every row.
bool hasFeature(const Server& server, FilterBy filter);

// One searchable row: the row, its folded name and code, and its features
// as the filters test them.
struct IndexedRow {
    ServerPtr server;
    QString foldedName;
    QString foldedCode;
    // The folded name and code in one text, split by a character no folded
    // search text holds: one scan looks in both.
    QString key;
    bool p2p = false;
    bool pf = false;

    bool has(FilterBy filter) const {
        return filter == FilterBy::None || (filter == FilterBy::P2P ? p2p : pf);
    }
};

// A list of rows folded once, in list order. The order of the rows under
// each SortOrder is worked out on first use and kept, so that a search in
// an order is one scan. Rebuild the index when the rows' names, priorities
// or latencies change.
class Index {
public:
    Index() = default;
    explicit Index(const ServerList& rows);

    // Tells indexes apart (0 for an empty default one); copies share it.
    quint64 id() const { return m_id; }

    const std::vector<IndexedRow>& rows() const { return m_rows; }
    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }

    // Positions into rows(), in `order` (stable: equal rows keep list order).
    const std::vector<int>& positions(SortOrder order) const;

private:
    quint64 m_id = 0;
    std::vector<IndexedRow> m_rows;
    mutable std::vector<int> m_orders[3];
};

// What the last search over an index found, kept by the caller so that the
// next search whose text only adds to the end of this one (one more
// keystroke), with the same filters and order, scans only these hits
// instead of every row. Any other search scans every row and starts over.
class Narrowing {
public:
    void reset() { m_index = 0; m_hits.clear(); }

private:
    friend ServerList search(const Index&, const QString&, const QList<FilterBy>&, std::optional<SortOrder>,
                             Narrowing*);
    quint64 m_index = 0;
    QString m_needle;
    QList<FilterBy> m_filters;
    std::optional<SortOrder> m_order;
    std::vector<int> m_hits;
};

// The rows of `index` that match the search text (folded here; an empty or
// blank-only text matches every row) and carry every filter in `filters`,
// in list order, or in `order` when one is given.
// With `narrowing`, a search that extends the last one scans only its hits
// (the result is the same), and the narrowing is updated.
ServerList search(const Index& index, const QString& text, const QList<FilterBy>& filters = {},
                  std::optional<SortOrder> order = std::nullopt, Narrowing* narrowing = nullptr);

// True when `a` goes before `b` in `order`:
//   Alphabetical  name (folded, then as written);
//   Popularity    priority high first, then name;
//   Ping          latency low first, unmeasured (0 or the integer maximum)
//                 last, then priority high first, then name.
// Equal rows compare false both ways, so a stable sort keeps them in order.
bool lessThan(const Server& a, const Server& b, SortOrder order);
// `rows` ordered by `order`; a stable sort.
ServerList sorted(ServerList rows, SortOrder order);
// A latency the lists show and sort as measured.
bool isMeasured(int latency);

} // namespace LocationSearch
