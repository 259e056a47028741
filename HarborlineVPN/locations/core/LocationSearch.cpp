#include "LocationSearch.h"

#include "LocationFolding.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <string_view>

namespace LocationSearch {

namespace {

// Splits a row's name from its code in its search key. A control character:
// search texts are trimmed and typed, and hold none.
constexpr QChar kKeySeparator = QChar(0x1f);

// Whether `needle` occurs in `haystack`: the plain scan of the standard
// library, without the set-up a general text search pays per call.
bool occurs(const QString& haystack, const QString& needle) {
    const std::u16string_view hay(reinterpret_cast<const char16_t*>(haystack.constData()),
                                  std::size_t(haystack.size()));
    const std::u16string_view pin(reinterpret_cast<const char16_t*>(needle.constData()), std::size_t(needle.size()));
    return hay.find(pin) != std::u16string_view::npos;
}

// Names compared as folded text, ties broken by the text as written so that
// the order is total.
int compareNames(const QString& a, const QString& b) {
    const int folded = QString::compare(LocationFolding::fold(a), LocationFolding::fold(b));
    if (folded != 0)
        return folded;
    return QString::compare(a, b);
}

int compareAlphabetical(const Server& a, const Server& b) {
    return compareNames(a.name, b.name);
}

int comparePopularity(const Server& a, const Server& b) {
    if (a.priority != b.priority)
        return a.priority > b.priority ? -1 : 1;
    return compareAlphabetical(a, b);
}

int comparePing(const Server& a, const Server& b) {
    const bool measuredA = isMeasured(a.latency);
    const bool measuredB = isMeasured(b.latency);
    if (measuredA != measuredB)
        return measuredA ? -1 : 1;
    if (measuredA && a.latency != b.latency)
        return a.latency < b.latency ? -1 : 1;
    return comparePopularity(a, b);
}

} // namespace

SortOrder sortOrderFromCode(int code) {
    switch (code) {
    case 0:
        return SortOrder::Alphabetical;
    case 1:
        return SortOrder::Popularity;
    default:
        return SortOrder::Ping;
    }
}

bool isP2P(const Server& server) {
    return hasFeature(server, FilterBy::P2P);
}

bool hasFeature(const Server& server, FilterBy filter) {
    QString feature;
    switch (filter) {
    case FilterBy::None:
        return true;
    case FilterBy::P2P:
        feature = QStringLiteral("p2p");
        break;
    case FilterBy::PF:
        feature = QStringLiteral("pf");
        break;
    }
    if (!server.features)
        return false;
    return server.features->contains(feature, Qt::CaseInsensitive);
}

bool isMeasured(int latency) {
    return latency > 0 && latency != INT_MAX;
}

Index::Index(const ServerList& rows) {
    static std::atomic<quint64> lastId{0};
    m_id = ++lastId;
    m_rows.reserve(std::size_t(rows.size()));
    for (const ServerPtr& row : rows) {
        if (!row)
            continue;
        IndexedRow indexed{row, LocationFolding::fold(row->name), LocationFolding::fold(row->code), {},
                           hasFeature(*row, FilterBy::P2P), hasFeature(*row, FilterBy::PF)};
        indexed.key = indexed.foldedName + kKeySeparator + indexed.foldedCode;
        m_rows.push_back(std::move(indexed));
    }
}

const std::vector<int>& Index::positions(SortOrder order) const {
    std::vector<int>& positions = m_orders[int(order)];
    if (positions.size() == m_rows.size())
        return positions;
    positions.resize(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        positions[i] = int(i);
    // Keys precomputed by the index: no folding inside the comparisons.
    const auto names = [this](int a, int b) {
        const int folded = QString::compare(m_rows[a].foldedName, m_rows[b].foldedName);
        if (folded != 0)
            return folded;
        return QString::compare(m_rows[a].server->name, m_rows[b].server->name);
    };
    const auto popularity = [&](int a, int b) {
        const int pa = m_rows[a].server->priority;
        const int pb = m_rows[b].server->priority;
        if (pa != pb)
            return pa > pb ? -1 : 1;
        return names(a, b);
    };
    const auto ping = [&](int a, int b) {
        const int la = m_rows[a].server->latency;
        const int lb = m_rows[b].server->latency;
        const bool ma = isMeasured(la);
        const bool mb = isMeasured(lb);
        if (ma != mb)
            return ma ? -1 : 1;
        if (ma && la != lb)
            return la < lb ? -1 : 1;
        return popularity(a, b);
    };
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        switch (order) {
        case SortOrder::Alphabetical:
            return names(a, b) < 0;
        case SortOrder::Popularity:
            return popularity(a, b) < 0;
        case SortOrder::Ping:
            return ping(a, b) < 0;
        }
        return false;
    });
    return positions;
}

ServerList search(const Index& index, const QString& text, const QList<FilterBy>& filters,
                  std::optional<SortOrder> order, Narrowing* narrowing) {
    QString needle = LocationFolding::fold(text.trimmed());
    needle.remove(kKeySeparator);
    const bool narrows = narrowing && narrowing->m_index != 0 && narrowing->m_index == index.id() &&
                         narrowing->m_filters == filters && narrowing->m_order == order &&
                         !narrowing->m_needle.isEmpty() && needle.startsWith(narrowing->m_needle);
    const std::vector<IndexedRow>& rows = index.rows();
    ServerList found;
    std::vector<int> hits;
    const auto consider = [&](int position) {
        const IndexedRow& row = rows[std::size_t(position)];
        // The features first: a flag costs less than a text scan.
        for (FilterBy filter : filters) {
            if (!row.has(filter))
                return;
        }
        if (!needle.isEmpty() && !occurs(row.key, needle))
            return;
        found.append(row.server);
        if (narrowing)
            hits.push_back(position);
    };
    if (narrows) {
        found.reserve(qsizetype(narrowing->m_hits.size()));
        hits.reserve(narrowing->m_hits.size());
        for (int position : narrowing->m_hits)
            consider(position);
    } else {
        if (order) {
            for (int position : index.positions(*order))
                consider(position);
        } else {
            for (int position = 0; position < int(rows.size()); ++position)
                consider(position);
        }
    }
    if (narrowing) {
        narrowing->m_index = index.id();
        narrowing->m_needle = needle;
        narrowing->m_filters = filters;
        narrowing->m_order = order;
        narrowing->m_hits = std::move(hits);
    }
    return found;
}

bool lessThan(const Server& a, const Server& b, SortOrder order) {
    switch (order) {
    case SortOrder::Alphabetical:
        return compareAlphabetical(a, b) < 0;
    case SortOrder::Popularity:
        return comparePopularity(a, b) < 0;
    case SortOrder::Ping:
        return comparePing(a, b) < 0;
    }
    return false;
}

ServerList sorted(ServerList rows, SortOrder order) {
    std::stable_sort(rows.begin(), rows.end(), [order](const ServerPtr& a, const ServerPtr& b) {
        return lessThan(*a, *b, order);
    });
    return rows;
}

} // namespace LocationSearch
