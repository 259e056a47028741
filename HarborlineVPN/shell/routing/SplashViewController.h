#pragma once

#include "Clock.h"

#include <QWidget>

#include <chrono>
#include <functional>

class QLabel;

// The first content of the main window: the logo and the product name on
// the page background. 3.0 s later it puts the screen that `next` builds
// (the routing screen) into its window in its own place, when it is still
// in a MainWindowController; otherwise nothing happens.
class SplashViewController : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds Duration{3000};

    explicit SplashViewController(std::function<QWidget*()> next, QWidget* parent = nullptr,
                                  Clock& clock = Clock::defaultClock());

    QLabel* logo() const { return m_logo; }
    QLabel* title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void replaceSelf();
    void applyTheme();

    std::function<QWidget*()> m_next;
    QLabel* m_logo;
    QLabel* m_title;
    ScopedTimer m_timer;
};
