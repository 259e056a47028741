#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <QWidget>

#include <optional>

// A paint device that draws nothing and keeps every text painted on it:
// the text, the rectangle of its line where it may show, its font, the
// pen's colour and the widget that painted it. A window rendered onto it
// tells where each of its texts lands, whichever widget, style or item
// delegate paints it, without the test knowing how any of them lays its
// texts out.
class TextRecordingDevice : public QPaintDevice, private QPaintEngine {
public:
    struct Text {
        QString text;
        // The text's line (its advance by its ascent plus descent) in the
        // device's pixels, cut to the painter's clip.
        QRect rect;
        QFont font;
        QColor pen;
        QPointer<QWidget> painter; // none when no widget painted it
    };

    explicit TextRecordingDevice(QSize size);

    // Every text `window` paints where it may show: its graphics effects
    // (shadows, opacity) set aside meanwhile, since they paint their
    // widget through an image; texts another widget covers left out. A
    // plain label that paints its text from an image it keeps
    // (KeptTextLabel) is taken where its style lays the text out.
    static QList<Text> record(QWidget& window);
    // Whether what `painter` paints at `at` (in `window`) shows: the widget
    // on top there is the painter, one of its children (painted over it,
    // transparent where nothing is painted) or one of its parents (beneath
    // it); any other covers it.
    static bool shows(const QWidget& window, const QWidget& painter, QPoint at);

    const QList<Text>& texts() const { return m_texts; }

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    // The plain labels among `window`'s that painted none of `painted`: a
    // label that keeps its text as an image paints it where its style lays
    // the text out.
    static QList<Text> keptLabelTexts(QWidget& window, const QList<Text>& painted);

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPath(const QPainterPath& path) override;
    void drawTextItem(const QPointF& position, const QTextItem& item) override;
    Type type() const override { return QPaintEngine::User; }

    QSize m_size;
    QTransform m_transform;
    QColor m_pen;
    qreal m_opacity = 1.0;
    bool m_clipEnabled = false;
    std::optional<QRegion> m_clip;
    QList<Text> m_texts;
};
