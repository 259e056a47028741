#include "SectionedLocationCellView.h"

#include "SectionedLocationModel.h"

#include <AssetCatalog.h>
#include <L10n.h>

#include <QMouseEvent>
#include <QPainter>

namespace {

using Kind = SectionedLocationModel::RowKind;

// The section headers and the empty-list line: the appearance's at each
// paint, so a list repainted after an appearance change takes the new one.
QColor headerText() {
    return AssetCatalog::main().color(QStringLiteral("ListSecondaryText"));
}

Kind kindOf(const QModelIndex& index) {
    return Kind(index.data(SectionedLocationModel::KindRole).toInt());
}

} // namespace

SectionedLocationCellView::SectionedLocationCellView(QObject* parent, FlagImages* flags)
    : QStyledItemDelegate(parent),
      m_filterBar(new FilterTypeCellView(this)),
      m_locations(new LocationsCellView(this, flags)),
      m_favorites(new FavoritesCellView(this, flags)),
      m_recents(new LocationsCellView(this, flags)) {
    m_recents->setSuppressArrow(true);
    for (LocationsCellView* cells : {m_locations, static_cast<LocationsCellView*>(m_favorites), m_recents}) {
        connect(cells, &LocationsCellView::favoriteClicked, this, &SectionedLocationCellView::favoriteClicked);
        connect(cells, &LocationsCellView::showCities, this, &SectionedLocationCellView::showCities);
        connect(cells, &LocationsCellView::rowClicked, this, &SectionedLocationCellView::rowClicked);
    }
    connect(m_filterBar, &FilterTypeCellView::filterServer, this, &SectionedLocationCellView::filterServer);
}

void SectionedLocationCellView::setFetcher(const std::shared_ptr<KeelDataFetcher>& fetcher) {
    for (LocationsCellView* cells : {m_locations, static_cast<LocationsCellView*>(m_favorites), m_recents})
        cells->setFetcher(fetcher);
}

QString SectionedLocationCellView::emptyText(int filterType) {
    switch (SectionedLocationModel::Filter(filterType)) {
    case SectionedLocationModel::Filter::Recents:
        return L10n::text("empty.recents");
    case SectionedLocationModel::Filter::Favorites:
        return L10n::text("empty.favorites");
    default:
        return L10n::text("empty.locations");
    }
}

LocationsCellView* SectionedLocationCellView::painterOf(int kind) const {
    switch (Kind(kind)) {
    case Kind::Location:
        return m_locations;
    case Kind::Favorite:
        return m_favorites;
    case Kind::Recent:
        return m_recents;
    default:
        return nullptr;
    }
}

bool SectionedLocationCellView::showsArrow(const QModelIndex& index) const {
    const LocationsCellView* cells = painterOf(int(kindOf(index)));
    return cells && cells->rowView(index).showsArrow();
}

void SectionedLocationCellView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const Kind kind = kindOf(index);
    if (LocationsCellView* cells = painterOf(int(kind))) {
        cells->paint(painter, option, index);
        return;
    }
    painter->save();
    switch (kind) {
    case Kind::Header: {
        QFont font = painter->font();
        font.setPointSizeF(font.pointSizeF() * 0.85);
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(headerText());
        painter->drawText(option.rect.adjusted(16, 0, -16, 0), Qt::AlignLeft | Qt::AlignBottom,
                          index.data(SectionedLocationModel::HeaderTextRole).toString());
        break;
    }
    case Kind::FilterBar:
        m_filterBar->paint(*painter, option.rect);
        break;
    case Kind::Empty: {
        const auto* model = qobject_cast<const SectionedLocationModel*>(index.model());
        painter->setPen(headerText());
        painter->drawText(option.rect.adjusted(16, 0, -16, 0), Qt::AlignCenter | Qt::TextWordWrap,
                          emptyText(model ? int(model->filterType()) : 0));
        break;
    }
    default:
        break;
    }
    painter->restore();
}

QSize SectionedLocationCellView::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const int width = LocationsCellView::MinimumWidth;
    switch (kindOf(index)) {
    case Kind::Header:
        return QSize(width, HeaderHeight);
    case Kind::FilterBar:
        return QSize(width, FilterTypeCellView::Height);
    case Kind::Empty:
        return QSize(width, EmptyHeight);
    default:
        return QSize(width, RowView::Height);
    }
}

bool SectionedLocationCellView::editorEvent(QEvent* event, QAbstractItemModel* model,
                                            const QStyleOptionViewItem& option, const QModelIndex& index) {
    const Kind kind = kindOf(index);
    if (LocationsCellView* cells = painterOf(int(kind)))
        return cells->editorEvent(event, model, option, index);
    if (kind == Kind::FilterBar && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_filterBar->press(option.rect, mouse->position().toPoint()))
            return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QRect SectionedLocationCellView::cursorPart(const QModelIndex& index, const QRect& row) const {
    if (kindOf(index) != Kind::FilterBar)
        return {};
    return FilterTypeCellView::tileRect(row, m_filterBar->cursor());
}
