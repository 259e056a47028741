#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QAbstractButton;
class QPainter;

// The face of a kit button: an image before its title, laid out together
// by the alignment, in the title colour. Kit buttons are borderless; each
// paints its own background and then its face. A disabled button is drawn
// faded and a pressed one dimmed, as the platform's borderless buttons are.
struct ButtonFace {
    static constexpr int ImageSpacing = 6;
    static constexpr int Margin = 6;

    QString title;
    QImage image;
    QColor titleColor; // invalid: the palette's button text
    QFont font;
    Qt::Alignment alignment = Qt::AlignCenter;

    // The face of `button` as it stands (its text, font and palette colour).
    static ButtonFace of(const QAbstractButton& button);
    // The opacity the state calls for: 0.5 disabled, 0.75 pressed, else 1.
    static qreal stateOpacity(const QAbstractButton& button);

    void paint(QPainter& painter, const QRectF& bounds) const;
    QSize sizeHint() const;
};
