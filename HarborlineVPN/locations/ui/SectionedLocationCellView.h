#pragma once

#include "FavoritesCellView.h"
#include "FilterTypeCellView.h"
#include "LocationsCellView.h"

#include <CursorPart.h>

#include <QStyledItemDelegate>

// Paints every row of the sectioned location list by its kind: the section
// headers, the filter bar (FilterTypeCellView), location rows
// (LocationsCellView), favourite rows (FavoritesCellView), recent rows and
// the empty-list row; clicks go to the painter of the row they hit and come
// out as this delegate's signals. On the filter bar the keyboard's cursor
// rests on the bar's keyboard tile.
class SectionedLocationCellView : public QStyledItemDelegate, public CursorPart {
    Q_OBJECT

public:
    using ServerPtr = LocationsCellView::ServerPtr;

    static constexpr int HeaderHeight = 32;
    static constexpr int EmptyHeight = 64;

    explicit SectionedLocationCellView(QObject* parent = nullptr, FlagImages* flags = nullptr);

    // The data fetcher the stars go through; none: KeelDataFetcher::makeDefault().
    void setFetcher(const std::shared_ptr<KeelDataFetcher>& fetcher);

    FilterTypeCellView& filterBar() { return *m_filterBar; }
    LocationsCellView& locations() { return *m_locations; }
    FavoritesCellView& favorites() { return *m_favorites; }
    // The text of the empty-list row of a filter's list.
    static QString emptyText(int filterType);

    // Whether the row of `index` shows the cities arrow.
    bool showsArrow(const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    QRect cursorPart(const QModelIndex& index, const QRect& row) const override;

signals:
    void favoriteClicked(const ServerPtr& server);
    void showCities(const ServerPtr& server);
    void rowClicked(const ServerPtr& server);
    void filterServer(int tag);

private:
    LocationsCellView* painterOf(int kind) const;

    FilterTypeCellView* m_filterBar;
    LocationsCellView* m_locations;
    FavoritesCellView* m_favorites;
    LocationsCellView* m_recents;
};
