#pragma once

#include <QFont>
#include <QImage>
#include <QLabel>

// A label that keeps its drawn text: a label over an animation is repainted
// with every frame and would lay its text out again each time. Its text is
// drawn once into an image, after the paint that follows a change, and the
// image is drawn from then on until the text, size, font, palette, style or
// any other setting that shows changes. A label showing rich text, a picture
// or a movie, or with selectable text, paints as any label.
class KeptTextLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Whether the next paint draws the kept image.
    bool isKept() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QString text;
        QSize size;
        QFont font;
        qint64 palette = 0;
        const void* style = nullptr;
        bool enabled = false;
        int alignment = 0;
        bool wordWrap = false;
        int margin = 0;
        int indent = 0;
        int format = 0;
        int direction = 0;
        int role = 0;
        QRect contents;
        qreal ratio = 0;
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    bool keepable() const;
    void keep();

    QImage m_kept;
    Look m_keptLook;
    bool m_keeping = false;
    bool m_keepQueued = false;
};
