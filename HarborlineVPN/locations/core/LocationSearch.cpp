#include "LocationSearch.h"

#include "LocationFolding.h"

#include <algorithm>
#include <climits>

namespace LocationSearch {

namespace {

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
    m_rows.reserve(std::size_t(rows.size()));
    for (const ServerPtr& row : rows) {
        if (!row)
            continue;
        m_rows.push_back({row, LocationFolding::fold(row->name), LocationFolding::fold(row->code),
                          hasFeature(*row, FilterBy::P2P), hasFeature(*row, FilterBy::PF)});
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
                  std::optional<SortOrder> order) {
    const QString needle = LocationFolding::fold(text.trimmed());
    ServerList found;
    found.reserve(index.size());
    const auto consider = [&](const IndexedRow& row) {
        if (!needle.isEmpty() && !row.foldedName.contains(needle) && !row.foldedCode.contains(needle))
            return;
        for (FilterBy filter : filters) {
            if (!row.has(filter))
                return;
        }
        found.append(row.server);
    };
    if (order) {
        for (int position : index.positions(*order))
            consider(index.rows()[std::size_t(position)]);
    } else {
        for (const IndexedRow& row : index.rows())
            consider(row);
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
