#pragma once

#include <Clock.h>

#include <QWidget>

class LottieView;

// The looping waves behind the connect button; restarted from their first
// frame when the connection's state changes.
class DashboardWavesViewController : public QWidget {
    Q_OBJECT

public:
    explicit DashboardWavesViewController(Clock& clock = Clock::defaultClock(), QWidget* parent = nullptr);

    void restart();
    LottieView* animationView() const { return m_animation; }

private:
    LottieView* m_animation;
};
