#include "FilterTypeCellView.h"

#include <AssetCatalog.h>
#include <L10n.h>
#include <Theme.h>

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QColor kBorder(226, 235, 241);
const QColor kCaption(112, 112, 112);
// The tiles not chosen, on the dark palette (the same parts as the rows').
const QColor kDarkFill(0x2c, 0x30, 0x3a);
const QColor kDarkBorder(0x3a, 0x3f, 0x4b);
const QColor kDarkCaption(0xa0, 0xa4, 0xb0);
constexpr int kGap = 6;
constexpr int kMargin = 16;

QColor chosenFill() {
    const QColor named = AssetCatalog::main().color(QStringLiteral("TextColor"));
    return named.isValid() ? named : QColor(0x2f, 0x3a, 0x6b);
}

// On the dark palette the chosen fill is a light blue, under which white
// would not read: the caption takes the window's dark instead.
QColor chosenCaptionOnDark() {
    const QColor named = AssetCatalog::main().color(QStringLiteral("PaletteWindow"), true);
    return named.isValid() ? named : QColor(0x1b, 0x1b, 0x20);
}

} // namespace

FilterTypeCellView::FilterTypeCellView(QObject* parent) : QObject(parent) {
    highlight(0);
}

void FilterTypeCellView::highlight(int index) {
    m_highlighted = index;
    m_cursor = std::clamp(index, 0, TileCount - 1);
    for (int i = 0; i < TileCount; ++i) {
        Tile& tile = m_tiles.at(std::size_t(i));
        const bool chosen = i == index;
        tile.background = chosen ? chosenFill() : QColor(Qt::white);
        tile.enabled = !chosen;
        tile.borderWidth = chosen ? 0.0 : 1.0;
        tile.borderColor = chosen ? QColor(Qt::transparent) : kBorder;
        tile.captionColor = chosen ? QColor(Qt::white) : kCaption;
    }
}

QString FilterTypeCellView::caption(int position) {
    static const char* const keys[TileCount] = {"locations.filter.all", "locations.filter.recents",
                                                "locations.filter.favorites", "locations.filter.pf",
                                                "locations.filter.p2p"};
    if (position < 0 || position >= TileCount)
        return {};
    return L10n::text(keys[position]);
}

QRect FilterTypeCellView::tileRect(const QRect& row, int position) {
    const int width = (row.width() - 2 * kMargin - (TileCount - 1) * kGap) / TileCount;
    return QRect(row.left() + kMargin + position * (width + kGap), row.top() + 10, std::max(0, width),
                 row.height() - 20);
}

int FilterTypeCellView::tagAt(const QRect& row, const QPoint& point) {
    for (int i = 0; i < TileCount; ++i) {
        if (tileRect(row, i).contains(point))
            return i;
    }
    return -1;
}

FilterTypeCellView::Tile FilterTypeCellView::painted(int position) const {
    Tile tile = m_tiles.at(std::size_t(position));
    const bool chosen = position == m_highlighted;
    // The chosen fill is the appearance's at each paint.
    if (chosen)
        tile.background = chosenFill();
    if (Theme::isDark()) {
        if (chosen) {
            tile.captionColor = chosenCaptionOnDark();
        } else {
            tile.background = kDarkFill;
            tile.borderColor = kDarkBorder;
            tile.captionColor = kDarkCaption;
        }
    }
    return tile;
}

void FilterTypeCellView::paint(QPainter& painter, const QRect& row) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < TileCount; ++i) {
        const Tile tile = painted(i);
        const QRectF rect = QRectF(tileRect(row, i)).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(rect, 8, 8);
        painter.fillPath(path, tile.background);
        if (tile.borderWidth > 0) {
            painter.setPen(QPen(tile.borderColor, tile.borderWidth));
            painter.drawPath(path);
        }
        painter.setPen(tile.captionColor);
        painter.drawText(rect, Qt::AlignCenter, caption(i));
    }
    painter.restore();
}

bool FilterTypeCellView::press(const QRect& row, const QPoint& point) {
    const int tag = tagAt(row, point);
    if (tag < 0)
        return false;
    pressTile(tag);
    return true;
}

bool FilterTypeCellView::keyPressed(int key) {
    switch (key) {
    case Qt::Key_Left:
        m_cursor = std::max(m_cursor - 1, 0);
        return true;
    case Qt::Key_Right:
        m_cursor = std::min(m_cursor + 1, TileCount - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        pressTile(m_cursor);
        return true;
    default:
        return false;
    }
}

void FilterTypeCellView::pressTile(int tag) {
    if (m_tiles.at(std::size_t(tag)).enabled)
        emit filterServer(tag);
}
