#include "LocationsCellView.h"

#include "FlagImages.h"
#include "LocationListModel.h"

#include <QMouseEvent>
#include <QPainter>

LocationsCellView::LocationsCellView(QObject* parent, FlagImages* flags)
    : QStyledItemDelegate(parent), m_flags(flags ? flags : &FlagImages::shared()) {}

RowView LocationsCellView::rowView(const QModelIndex& index) const {
    RowView view;
    const auto server = index.data(LocationListModel::ServerRole).value<ServerPtr>();
    const RowType type = m_rowType.value_or(RowType(index.data(LocationListModel::RowTypeRole).toInt()));
    view.configure(ListItem(server, type), m_suppressArrow, index.data(LocationListModel::HasCitiesRole).toBool());
    if (!m_showsFavorite)
        view.hideFavorite();
    return view;
}

void LocationsCellView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    rowView(index).paint(*painter, option.rect, hovered, selected, *m_flags);
}

QSize LocationsCellView::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // A narrow hint: the list stretches its rows to the viewport, so that a
    // vertical scroll bar never pushes the star and the arrow out of sight.
    return QSize(MinimumWidth, RowView::Height);
}

bool LocationsCellView::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const RowView view = rowView(index);
    if (view.showsFavorite() && RowView::favoriteRect(option.rect).contains(at)) {
        const std::shared_ptr<KeelDataFetcher> fetcher = m_fetcher ? m_fetcher : KeelDataFetcher::makeDefault();
        if (view.favoriteClicked(*fetcher))
            emit favoriteClicked(view.server());
        return true;
    }
    if (view.showsArrow() && RowView::arrowRect(option.rect).contains(at)) {
        emit showCities(view.server());
        return true;
    }
    if (mouse->button() == Qt::LeftButton && option.rect.contains(at) && view.server()) {
        emit rowClicked(view.server());
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
