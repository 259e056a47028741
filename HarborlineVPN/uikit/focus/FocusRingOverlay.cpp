#include "FocusRingOverlay.h"

#include <AssetCatalog.h>
#include <Theme.h>

#include <QEvent>
#include <QPainter>

namespace {

constexpr qreal CornerRadius = 4.0;

} // namespace

FocusRingOverlay::FocusRingOverlay(QWidget& window) : QWidget(&window) {
    setObjectName(QStringLiteral("focusRingOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusRingOverlay::showRings(const FocusRings& rings) {
    if (rings.isEmpty()) {
        m_rings = {};
        hide();
        return;
    }
    raiseAboveSiblings();
    if (rings == m_rings && isVisible())
        return;
    m_rings = rings;
    setGeometry(rings.bounds());
    update();
    show();
}

void FocusRingOverlay::raiseAboveSiblings() {
    const QObjectList& siblings = parentWidget()->children();
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        if (*it == this)
            return;
        if ((*it)->isWidgetType()) {
            raise();
            return;
        }
    }
}

void FocusRingOverlay::paintRing(QPainter& painter, const QRect& outer, const QColor& line, const QColor& halo) {
    if (outer.isEmpty())
        return;
    // Both strokes run along the middle of the band: the halo fills it, the
    // line covers all but its outermost and innermost pixel.
    const QRectF middle = QRectF(outer).adjusted(FocusRings::Band / 2.0, FocusRings::Band / 2.0,
                                                 -FocusRings::Band / 2.0, -FocusRings::Band / 2.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(halo, FocusRings::Band));
    painter.drawRoundedRect(middle, CornerRadius, CornerRadius);
    painter.setPen(QPen(line, FocusRings::Band - 2));
    painter.drawRoundedRect(middle, CornerRadius, CornerRadius);
    painter.restore();
}

void FocusRingOverlay::paintEvent(QPaintEvent*) {
    const bool dark = Theme::isDark(palette());
    const QColor line = AssetCatalog::main().color(QStringLiteral("FocusRing"), dark);
    const QColor halo = AssetCatalog::main().color(QStringLiteral("FocusRingHalo"), dark);
    QPainter painter(this);
    const QPoint origin = -pos();
    paintRing(painter, m_rings.control.translated(origin), line, halo);
    paintRing(painter, m_rings.row.translated(origin), line, halo);
}

void FocusRingOverlay::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The colours are the appearance's.
    if (event->type() == QEvent::PaletteChange)
        update();
}
