#include "TextRecordingDevice.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QStyle>

TextRecordingDevice::TextRecordingDevice(QSize size) : QPaintEngine(QPaintEngine::AllFeatures), m_size(size) {}

QList<TextRecordingDevice::Text> TextRecordingDevice::record(QWidget& window) {
    QList<QGraphicsEffect*> effects;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (QGraphicsEffect* effect = widget->graphicsEffect(); effect && effect->isEnabled()) {
            effect->setEnabled(false);
            effects.append(effect);
        }
    }
    TextRecordingDevice device(window.size());
    window.render(&device);
    for (QGraphicsEffect* effect : effects)
        effect->setEnabled(true);

    QList<Text> painted = device.texts();
    painted += keptLabelTexts(window, painted);
    QList<Text> shown;
    for (const Text& text : painted) {
        if (!text.painter || shows(window, *text.painter, text.rect.center()))
            shown.append(text);
    }
    return shown;
}

QList<TextRecordingDevice::Text> TextRecordingDevice::keptLabelTexts(QWidget& window, const QList<Text>& painted) {
    QSet<const QWidget*> painters;
    for (const Text& text : painted)
        painters.insert(text.painter);
    QList<Text> kept;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const bool plain = label->textFormat() == Qt::PlainText ||
                           (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
        if (!plain || label->text().trimmed().isEmpty() || label->window() != &window ||
            !label->isVisibleTo(&window) || painters.contains(label))
            continue;
        const int margin = label->margin();
        const QRect inside = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect rect = label->style()->itemTextRect(label->fontMetrics(), inside, flags, label->isEnabled(),
                                                        label->text());
        const QPoint offset = label->mapTo(&window, QPoint());
        const QRegion visible = QRegion(rect.translated(offset)) & label->visibleRegion().translated(offset);
        if (!visible.isEmpty())
            kept.append(Text{label->text(), visible.boundingRect(), label->font(),
                             label->palette().color(label->foregroundRole()), label});
    }
    return kept;
}

bool TextRecordingDevice::shows(const QWidget& window, const QWidget& painter, QPoint at) {
    const QWidget* top = window.childAt(at);
    return !top || top == &painter || painter.isAncestorOf(top) || top->isAncestorOf(&painter);
}

QPaintEngine* TextRecordingDevice::paintEngine() const {
    return const_cast<TextRecordingDevice*>(this);
}

int TextRecordingDevice::metric(PaintDeviceMetric metric) const {
    constexpr int dpi = 96;
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        return m_size.width() * 254 / (dpi * 10);
    case PdmHeightMM:
        return m_size.height() * 254 / (dpi * 10);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

bool TextRecordingDevice::begin(QPaintDevice*) {
    // Each widget paints with a painter of its own.
    m_transform = QTransform();
    m_pen = Qt::black;
    m_opacity = 1.0;
    m_clipEnabled = false;
    m_clip.reset();
    return true;
}

bool TextRecordingDevice::end() {
    return true;
}

void TextRecordingDevice::updateState(const QPaintEngineState& state) {
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyTransform)
        m_transform = state.transform();
    if (dirty & DirtyPen)
        m_pen = state.pen().color();
    if (dirty & DirtyOpacity)
        m_opacity = state.opacity();
    if (dirty & (DirtyClipRegion | DirtyClipPath)) {
        // A clip comes in the painter's coordinates of the moment.
        const QRegion clip = (dirty & DirtyClipRegion)
                                 ? m_transform.map(state.clipRegion())
                                 : QRegion(state.clipPath().toFillPolygon(m_transform).toPolygon());
        switch (state.clipOperation()) {
        case Qt::NoClip:
            m_clip.reset();
            break;
        case Qt::ReplaceClip:
            m_clip = clip;
            break;
        case Qt::IntersectClip:
            m_clip = m_clip ? m_clip->intersected(clip) : clip;
            break;
        }
    }
    if (dirty & DirtyClipEnabled)
        m_clipEnabled = state.isClipEnabled();
}

void TextRecordingDevice::drawPixmap(const QRectF&, const QPixmap&, const QRectF&) {}

void TextRecordingDevice::drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) {}

void TextRecordingDevice::drawPolygon(const QPointF*, int, PolygonDrawMode) {}

void TextRecordingDevice::drawPath(const QPainterPath&) {}

void TextRecordingDevice::drawTextItem(const QPointF& position, const QTextItem& item) {
    // Blanks and texts painted fully transparent show nothing.
    if (item.text().trimmed().isEmpty() || m_pen.alpha() == 0 || m_opacity <= 0.0)
        return;
    const QRectF line(position.x(), position.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    QRegion shows(m_transform.mapRect(line).toAlignedRect());
    if (!systemClip().isEmpty())
        shows &= systemClip();
    if (m_clipEnabled && m_clip)
        shows &= *m_clip;
    if (shows.isEmpty())
        return;
    m_texts.append(Text{item.text(), shows.boundingRect(), item.font(), m_pen,
                        dynamic_cast<QWidget*>(QPaintEngine::painter()->device())});
}
