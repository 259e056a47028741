#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

// The single cell a location list shows when it has nothing to list: a
// centred text saying which list is empty.
class EmptyCellView : public QWidget {
    Q_OBJECT

public:
    // The identifier the lists create the cell by.
    static constexpr const char* Identifier = "EmptyCellView";

    // The kinds of list, as the lists number them.
    enum ListKind { Locations = 0, Recents = 1, Favorites = 2 };

    explicit EmptyCellView(QWidget* parent = nullptr);

    QLabel* lblTitle() const { return m_lblTitle; }

    // Recents show "empty.recents", favourites "empty.favorites", any other
    // kind "empty.locations".
    void configure(int listKind);

private:
    QPointer<QLabel> m_lblTitle;
};
