#pragma once

#include "ListItem.h"
#include "RowType.h"

#include <KeelDataFetcher.h>

#include <QColor>
#include <QRect>

#include <functional>
#include <memory>

class QPainter;
class FlagImages;

// One location row as the lists draw it: flag, name (a city with its
// country code, a dedicated IP by its address), the P2P tag, the latency,
// the favourite star and the arrow towards a country's cities. A value, not
// a widget: the lists' delegate configures one per row it paints, so the
// country list, the city list and the dashboard's panel share the look and
// the star's behaviour.
class RowView {
public:
    using RowType = ::RowType;
    using ServerPtr = std::shared_ptr<KeelDataFetcherTypes::Server>;

    static constexpr int Height = 48;

    // Takes the item; the arrow shows only when `suppressArrow` is false and
    // `allowArrow` true; the star hides for a dedicated IP.
    void configure(const ListItem& item, bool suppressArrow, bool allowArrow);

    // A list that only picks a location (the auto-connect chooser) shows
    // no star.
    void hideFavorite() { m_showFavorite = false; }

    const ServerPtr& server() const { return m_server; }
    RowType rowType() const { return m_rowType; }
    bool showsArrow() const { return m_showArrow; }
    bool showsFavorite() const { return m_showFavorite; }
    bool showsP2PTag() const { return m_showP2P; }
    // The texts drawn: the name and the latency ("35ms", or "-----").
    QString title() const;
    QString pingText() const;

    // Where the parts sit inside a row's rectangle.
    static QRect flagRect(const QRect& row);
    static QRect favoriteRect(const QRect& row);
    static QRect arrowRect(const QRect& row);

    void paint(QPainter& painter, const QRect& row, bool hovered, bool selected, FlagImages& flags) const;

    // The star: a favourite is removed whatever the row; otherwise Country,
    // City and FastestServer rows add it (source Location), Recent rows too
    // (source Recent); Favorite, NotSet and DedicatedIp rows do nothing.
    // Returns whether anything changed.
    bool favoriteClicked(const KeelDataFetcher& fetcher) const;

private:
    ServerPtr m_server;
    RowType m_rowType = RowType::NotSet;
    bool m_showArrow = false;
    bool m_showFavorite = true;
    bool m_showP2P = false;
};
