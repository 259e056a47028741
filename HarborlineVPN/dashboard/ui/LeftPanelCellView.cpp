#include "LeftPanelCellView.h"

#include "LeftPanelListModel.h"

#include <AssetCatalog.h>

#include <QMouseEvent>
#include <QPainter>

namespace {

using Kind = LeftPanelViewModel::Entry::Kind;

Kind kindOf(const QModelIndex& index) {
    return Kind(index.data(LeftPanelListModel::KindRole).toInt());
}

} // namespace

LeftPanelCellView::LeftPanelCellView(QObject* parent, FlagImages* flags)
    : QStyledItemDelegate(parent), m_favorites(new FavoritesCellView(this, flags)) {}

void LeftPanelCellView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const Kind kind = kindOf(index);
    if (kind == Kind::Item) {
        m_favorites->paint(painter, option, index);
        return;
    }
    painter->save();
    // The heading and the empty-list line take the appearance's colour at
    // each paint.
    painter->setPen(AssetCatalog::main().color(QStringLiteral("ListSecondaryText")));
    const QRect area = option.rect.adjusted(16, 0, -16, 0);
    if (kind == Kind::Header) {
        const QImage image = AssetCatalog::main().image(index.data(LeftPanelListModel::HeaderImageRole).toString());
        int left = area.left();
        if (!image.isNull()) {
            const QRect icon(left, area.center().y() - 8, 16, 16);
            painter->drawImage(icon, image);
            left = icon.right() + 8;
        }
        QFont font = painter->font();
        font.setBold(true);
        painter->setFont(font);
        painter->drawText(QRect(left, area.top(), area.right() - left, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
    } else {
        painter->drawText(area, Qt::AlignCenter | Qt::TextWordWrap, index.data(Qt::DisplayRole).toString());
    }
    painter->restore();
}

QSize LeftPanelCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    switch (kindOf(index)) {
    case Kind::Header:
        return QSize(LocationsCellView::MinimumWidth, HeaderHeight);
    case Kind::EmptyRow:
        return QSize(LocationsCellView::MinimumWidth, EmptyHeight);
    case Kind::Item:
        break;
    }
    return m_favorites->sizeHint(option, index);
}

bool LeftPanelCellView::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    if (kindOf(index) != Kind::Item)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    bool clicked = false;
    auto connection = connect(m_favorites, &LocationsCellView::rowClicked, this, [&clicked] { clicked = true; });
    const bool handled = m_favorites->editorEvent(event, model, option, index);
    disconnect(connection);
    if (clicked)
        emit rowClicked(index.row());
    return handled;
}
