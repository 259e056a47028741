#include "KeptTextLabel.h"

#include <QPainter>
#include <QTextDocument>
#include <QTimer>

KeptTextLabel::Look KeptTextLabel::look() const {
    return {text(),
            size(),
            font(),
            palette().cacheKey(),
            style(),
            isEnabled(),
            int(alignment()),
            wordWrap(),
            margin(),
            indent(),
            int(textFormat()),
            int(layoutDirection()),
            int(foregroundRole()),
            contentsRect(),
            devicePixelRatioF()};
}

bool KeptTextLabel::keepable() const {
    const bool rich =
        textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
    // Links need rich text; selection and editing draw more than the text.
    const Qt::TextInteractionFlags drawn =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    return !rich && pixmap().isNull() && !movie() && !(textInteractionFlags() & drawn);
}

bool KeptTextLabel::isKept() const {
    return !m_kept.isNull() && keepable() && m_keptLook == look();
}

void KeptTextLabel::paintEvent(QPaintEvent* event) {
    if (!m_keeping && isKept()) {
        QPainter(this).drawImage(QPointF(0, 0), m_kept);
        return;
    }
    QLabel::paintEvent(event);
    if (m_keeping || m_keepQueued || !keepable())
        return;
    // Drawn into the image once the paint is over: a widget cannot render
    // itself from its own paint event.
    m_keepQueued = true;
    QTimer::singleShot(0, this, [this] { keep(); });
}

void KeptTextLabel::keep() {
    m_keepQueued = false;
    if (!keepable() || size().isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    m_keeping = true;
    render(&image, QPoint(), QRegion(), RenderFlags());
    m_keeping = false;
    m_kept = std::move(image);
    m_keptLook = look();
}
