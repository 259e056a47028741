#include "FlagImages.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

FlagImages::FlagImages(QString folder) : m_folder(std::move(folder)) {}

FlagImages& FlagImages::shared() {
    static FlagImages images;
    return images;
}

QString FlagImages::defaultFolder() {
    return QString::fromUtf8(HV_FLAG_FOLDER);
}

QString FlagImages::path(const QString& code) const {
    if (m_folder.isEmpty())
        return {};
    // Only plain two-or-three-letter codes name a file: nothing from a row
    // can reach outside the folder.
    QString name = code.trimmed().toLower();
    bool plain = !name.isEmpty() && name.size() <= 3;
    for (QChar c : name)
        plain = plain && c >= u'a' && c <= u'z';
    if (plain) {
        const QString file = m_folder + u'/' + name + QStringLiteral(".svg");
        if (QFileInfo::exists(file))
            return file;
    }
    const QString generic = m_folder + QStringLiteral("/_generic.svg");
    return QFileInfo::exists(generic) ? generic : QString();
}

QPixmap FlagImages::flag(const QString& code, QSize size, qreal devicePixelRatio) {
    const QString file = path(code);
    if (file.isEmpty() || size.isEmpty())
        return {};
    const QString key = QStringLiteral("%1@%2x%3x%4").arg(file).arg(size.width()).arg(size.height()).arg(devicePixelRatio);
    if (const auto it = m_cache.constFind(key); it != m_cache.cend())
        return *it;
    QSvgRenderer renderer(file);
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    m_cache.insert(key, pixmap);
    return pixmap;
}

QColor FlagImages::frameColor() {
    return QColor(0x8A, 0x8F, 0x98);
}

QPixmap FlagImages::framedFlag(const QString& code, QSize size, qreal devicePixelRatio, Frame frame) {
    const QString file = path(code);
    if (file.isEmpty() || size.isEmpty())
        return {};
    const bool connected = frame == Frame::Connected;
    const QString key = QStringLiteral("framed%5:%1@%2x%3x%4")
                            .arg(file)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(devicePixelRatio)
                            .arg(int(frame));
    if (const auto it = m_cache.constFind(key); it != m_cache.cend())
        return *it;
    const QPixmap plain = flag(code, size, devicePixelRatio);
    QPixmap framed(size * devicePixelRatio);
    framed.setDevicePixelRatio(devicePixelRatio);
    framed.fill(Qt::transparent);
    {
        QPainter painter(&framed);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal line = connected ? 1.5 : 1.0;
        const qreal inset = line / 2;
        const QRectF outline = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(inset, inset, -inset, -inset);
        const qreal radius = connected ? outline.height() / 2 : 3;
        QPainterPath clip;
        clip.addRoundedRect(outline, radius, radius);
        painter.setClipPath(clip);
        painter.drawPixmap(QRectF(QPointF(0, 0), QSizeF(size)), plain, QRectF(plain.rect()));
        painter.setClipping(false);
        painter.setPen(QPen(connected ? QColor(Qt::white) : frameColor(), line));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(outline, radius, radius);
    }
    m_cache.insert(key, framed);
    return framed;
}
