#pragma once

#include <FavoritesCellView.h>

// Paints the left panel's rows: a heading with its image, the empty-list
// line, and favourites through the lists' favourite row painter (whose star
// removes a favourite). A click on a favourite comes out as rowClicked().
class LeftPanelCellView : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int HeaderHeight = 36;
    static constexpr int EmptyHeight = 56;

    explicit LeftPanelCellView(QObject* parent = nullptr, FlagImages* flags = nullptr);

    FavoritesCellView& favorites() { return *m_favorites; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void rowClicked(int row);

private:
    FavoritesCellView* m_favorites;
};
