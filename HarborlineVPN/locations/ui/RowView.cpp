#include "RowView.h"

#include "FlagImages.h"

#include <AssetCatalog.h>
#include <LocationSearch.h>
#include <ServerValueTransformers.h>
#include <Theme.h>

#include <QPainter>

namespace {

const QColor kText(0x1f, 0x2a, 0x44);
const QColor kLine(226, 235, 241);
const QColor kHover(0xf2, 0xf6, 0xf9);
// The same parts on the dark palette.
const QColor kDarkText(0xe8, 0xea, 0xf0);
const QColor kDarkLine(0x3a, 0x3f, 0x4b);
const QColor kDarkHover(0x2c, 0x30, 0x3a);

} // namespace

void RowView::configure(const ListItem& item, bool suppressArrow, bool allowArrow) {
    m_server = item.server;
    m_rowType = item.rowType;
    m_showP2P = m_server && LocationSearch::isP2P(*m_server);
    m_showArrow = !suppressArrow && allowArrow;
    m_showFavorite = !m_server || m_server->type != KeelDataFetcherTypes::ServerType::DedicatedIp;
}

QString RowView::title() const {
    if (!m_server)
        return {};
    return ServerValueTransformers::serverName(QVariant::fromValue(m_server)).toString();
}

QString RowView::pingText() const {
    if (m_server && LocationSearch::isMeasured(m_server->latency))
        return QString::number(m_server->latency) + QStringLiteral("ms");
    return QStringLiteral("-----");
}

QRect RowView::flagRect(const QRect& row) {
    return QRect(row.left() + 16, row.center().y() - 9, 24, 18);
}

QRect RowView::arrowRect(const QRect& row) {
    return QRect(row.right() - 36, row.top(), 31, row.height());
}

QRect RowView::favoriteRect(const QRect& row) {
    return QRect(row.right() - 36 - 32, row.center().y() - 12, 24, 24);
}

void RowView::paint(QPainter& painter, const QRect& row, bool hovered, bool selected, FlagImages& flags) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = Theme::isDark();
    const QColor textColor = dark ? kDarkText : kText;
    // The latency and the P2P tag are small: their colours read on the row
    // and on its hover fill in either appearance.
    const QColor mutedColor = AssetCatalog::main().color(QStringLiteral("ListSecondaryText"), dark);
    const QColor tagColor = AssetCatalog::main().color(QStringLiteral("AccentText"), dark);
    // The cities arrow stands out from the row and its hover fill too.
    const QColor arrowColor = AssetCatalog::main().color(QStringLiteral("ListRowArrow"), dark);
    if (hovered || selected)
        painter.fillRect(row, dark ? kDarkHover : kHover);
    painter.setPen(dark ? kDarkLine : kLine);
    painter.drawLine(row.bottomLeft() + QPoint(16, 0), row.bottomRight() - QPoint(16, 0));
    if (!m_server) {
        painter.restore();
        return;
    }
    const QRect flag = flagRect(row);
    const QPixmap image =
        flags.framedFlag(m_server->code, flag.size(), painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    if (!image.isNull())
        painter.drawPixmap(flag, image);

    // Everything else stands left of the star, which keeps its place
    // whether or not the row has an arrow.
    int right = m_showFavorite ? favoriteRect(row).left() - 4
                               : (m_showArrow ? arrowRect(row).left() : row.right() - 8) - 4;
    QFont font = painter.font();
    // Latency.
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.85);
    painter.setFont(small);
    painter.setPen(mutedColor);
    const QString ping = pingText();
    const int pingWidth = painter.fontMetrics().horizontalAdvance(ping) + 8;
    painter.drawText(QRect(right - pingWidth, row.top(), pingWidth, row.height()), Qt::AlignRight | Qt::AlignVCenter, ping);
    right -= pingWidth + 6;
    // P2P tag.
    if (m_showP2P) {
        const QString tag = QStringLiteral("P2P");
        const int w = painter.fontMetrics().horizontalAdvance(tag) + 10;
        const QRect tagRect(right - w, row.center().y() - 9, w, 18);
        painter.setPen(tagColor);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(tagRect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.drawText(tagRect, Qt::AlignCenter, tag);
        right -= w + 6;
    }
    // Name, elided into what is left.
    painter.setFont(font);
    painter.setPen(textColor);
    const QRect text(flag.right() + 12, row.top(), std::max(0, right - flag.right() - 12), row.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(title(), Qt::ElideRight, text.width()));
    // Star.
    if (m_showFavorite) {
        const QImage star = AssetCatalog::main().image(m_server->favorite ? QStringLiteral("LocationsFavoriteFilled")
                                                                          : QStringLiteral("LocationsFavoriteUnfilled"));
        const QRect starRect = favoriteRect(row).adjusted(4, 4, -4, -4);
        if (!star.isNull())
            painter.drawImage(starRect, star);
    }
    // Arrow.
    if (m_showArrow) {
        const QRect arrow = arrowRect(row);
        QPen pen(arrowColor, 2);
        painter.setPen(pen);
        const QPoint c = arrow.center();
        painter.drawLine(c + QPoint(-3, -6), c + QPoint(3, 0));
        painter.drawLine(c + QPoint(3, 0), c + QPoint(-3, 6));
    }
    painter.restore();
}

bool RowView::favoriteClicked(const KeelDataFetcher& fetcher) const {
    if (!m_server)
        return false;
    if (m_server->favorite) {
        fetcher.removeFavorite(m_server);
        return true;
    }
    switch (m_rowType) {
    case RowType::Country:
    case RowType::City:
    case RowType::FastestServer:
        fetcher.addFavorite(m_server, KeelDataFetcher::FavoriteSource::Location);
        return true;
    case RowType::Recent:
        fetcher.addFavorite(m_server, KeelDataFetcher::FavoriteSource::Recent);
        return true;
    case RowType::Favorite:
    case RowType::NotSet:
    case RowType::DedicatedIp:
        return false;
    }
    return false;
}
