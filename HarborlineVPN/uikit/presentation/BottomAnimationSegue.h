#pragma once

#include "Clock.h"

#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

// Presents a card widget inside a source widget with the BottomAnimator;
// what a storyboard segue did, as a call the presenter makes:
//
//   BottomAnimationSegue("segueRecent", panel, new RecentCard).perform();
//
// A destination without a parent becomes a child of the source. A segue
// with either end missing does nothing. The presenter later lists the cards
// it shows with presentedWidgets() and takes one away with dismiss(); a
// dismissed card is deleted.
class BottomAnimationSegue {
public:
    BottomAnimationSegue(QString identifier, QWidget* source, QWidget* destination,
                         Clock& clock = Clock::defaultClock());

    QString identifier() const { return m_identifier; }
    QWidget* source() const { return m_source; }
    QWidget* destination() const { return m_destination; }

    void perform();

    // The cards presented in `presenting` (arriving or shown, not leaving),
    // in the order they were presented.
    static QList<QWidget*> presentedWidgets(const QWidget* presenting);
    // Starts the dismissal of a card this segue presented; false when the
    // widget is no such card or is already leaving.
    static bool dismiss(QWidget* presented);

private:
    QString m_identifier;
    QPointer<QWidget> m_source;
    QPointer<QWidget> m_destination;
    Clock& m_clock;
};
