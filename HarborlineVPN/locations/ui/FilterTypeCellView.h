#pragma once

#include <QColor>
#include <QObject>
#include <QRect>
#include <QString>

#include <array>

class QPainter;

// The filter bar of the sectioned location list: five tiles (All, Recents,
// Favorites, PF, P2P; tags 0 to 4). The chosen tile is filled with the
// named colour "TextColor", has no border, a white caption (dark on the
// dark palette, where that fill is light) and cannot be pressed again; the
// others are white with a light border and a grey caption. A press on a
// tile reports its tag. Painted into a row of the list, no widget per tile.
// The keyboard has a tile of its own, the cursor: the chosen tile until the
// arrows move it; Return or Space presses it as a click does.
class FilterTypeCellView : public QObject {
    Q_OBJECT

public:
    static constexpr int TileCount = 5;
    static constexpr int Height = 52;

    // How one tile looks.
    struct Tile {
        QColor background;
        bool enabled = true;
        qreal borderWidth = 1.0;
        QColor borderColor;
        QColor captionColor;
    };

    explicit FilterTypeCellView(QObject* parent = nullptr);

    // Shows the tile at `index` (0 to 4) as the chosen one; the keyboard's
    // tile goes there too.
    void highlight(int index);
    int highlighted() const { return m_highlighted; }
    const Tile& tile(int position) const { return m_tiles.at(std::size_t(position)); }
    // Tile `position` as paint() draws it in the current appearance: on the
    // dark palette the other tiles are dark and the chosen one's caption is
    // dark on its light fill.
    Tile painted(int position) const;
    static QString caption(int position);

    // Where tile `position` sits in a bar drawn into `row`.
    static QRect tileRect(const QRect& row, int position);
    // The tag of the tile under `point`; -1 outside every tile.
    static int tagAt(const QRect& row, const QPoint& point);

    void paint(QPainter& painter, const QRect& row) const;

    // A press at `point` of a bar drawn into `row`: reports the tile's tag
    // when that tile can be pressed. Returns whether a tile took it.
    bool press(const QRect& row, const QPoint& point);

    // The tile the keyboard would press.
    int cursor() const { return m_cursor; }
    // A key while the list's cursor rests on the bar: Left and Right move
    // the keyboard's tile, staying within the bar; Return, Enter and Space
    // press it as a click on it does. Whether the bar took the key.
    bool keyPressed(int key);

signals:
    void filterServer(int tag);

private:
    // Reports `tag` unless its tile is the chosen one.
    void pressTile(int tag);

    std::array<Tile, TileCount> m_tiles;
    int m_highlighted = -1;
    int m_cursor = 0;
};
