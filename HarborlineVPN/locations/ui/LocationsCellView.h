#pragma once

#include "RowView.h"

#include <QStyledItemDelegate>

#include <functional>
#include <memory>

class FlagImages;

// Paints the rows of a location list with RowView and turns clicks on a
// row's star and arrow, and on the rest of the row, into signals. One delegate per list, no widget per row.
class LocationsCellView : public QStyledItemDelegate {
    Q_OBJECT

public:
    using ServerPtr = RowView::ServerPtr;

    // The narrowest a row is laid out.
    static constexpr int MinimumWidth = 240;

    explicit LocationsCellView(QObject* parent = nullptr, FlagImages* flags = nullptr);

    // The data fetcher the star goes through; none: KeelDataFetcher::makeDefault().
    void setFetcher(std::shared_ptr<KeelDataFetcher> fetcher) { m_fetcher = std::move(fetcher); }
    // The row kind every row of this list takes (none: from the row's type).
    void setRowType(std::optional<RowType> type) { m_rowType = type; }
    // The favourites tab: no arrows.
    void setSuppressArrow(bool suppress) { m_suppressArrow = suppress; }
    // A list that only picks a location: no stars.
    void setShowsFavorite(bool shows) { m_showsFavorite = shows; }

    // The RowView that paints `index`.
    RowView rowView(const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    // After the star changed the row (and the stored favourites).
    void favoriteClicked(const ServerPtr& server);
    void showCities(const ServerPtr& server);
    // A left click on the row outside its star and arrow.
    void rowClicked(const ServerPtr& server);

private:
    FlagImages* m_flags;
    std::shared_ptr<KeelDataFetcher> m_fetcher;
    std::optional<RowType> m_rowType;
    bool m_suppressArrow = false;
    bool m_showsFavorite = true;
};
