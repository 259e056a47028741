#pragma once

#include "Clock.h"

#include <QColor>
#include <QObject>
#include <QSize>
#include <QString>

#include <array>
#include <chrono>

// The three onboarding pages of the sign-in screen and which one shows.
// While the carousel is visible it moves on by itself every 5.0 s (after
// the third page back to the first); the arrows move one page without
// wrapping. The left arrow hides on the first page, the right one on the
// last. Main thread only.
class OnboardingCarouselModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY pageChanged)
    Q_PROPERTY(bool leftArrowHidden READ leftArrowHidden NOTIFY pageChanged)
    Q_PROPERTY(bool rightArrowHidden READ rightArrowHidden NOTIFY pageChanged)

public:
    struct Page {
        const char* imageName;
        const char* titleKey;
        const char* descriptionKey;
    };
    static constexpr int PageCount = 3;
    static constexpr std::array<Page, PageCount> Pages{{
        {"onboarding1", "onboarding.title.one", "onboarding.description.one"},
        {"onboarding2", "onboarding.title.two", "onboarding.description.two"},
        {"onboarding3", "onboarding.title.three", "onboarding.description.three"},
    }};
    static constexpr std::chrono::milliseconds AutoScrollInterval{5000};
    static constexpr std::chrono::milliseconds PageAnimation{400};
    // Every page item's size.
    static QSize itemSize() { return QSize(401, 384); }
    static QColor selectedDotColor() { return QColor::fromRgbF(0.918f, 0.439f, 0.141f, 1.0f); }
    static QColor dotColor() { return QColor::fromRgbF(1.0f, 0.788f, 0.66f, 1.0f); }

    explicit OnboardingCarouselModel(Clock& clock = Clock::defaultClock(), QObject* parent = nullptr);

    int currentIndex() const { return m_currentIndex; }
    bool leftArrowHidden() const { return m_currentIndex == 0; }
    bool rightArrowHidden() const { return m_currentIndex == PageCount - 1; }
    // The localised texts of a page.
    static QString title(int page);
    static QString description(int page);

    void moveLeft();
    void moveRight();
    // The next page, the first after the last.
    void advance();

    // The carousel shows or hides: the automatic advance runs only between.
    void setVisible(bool visible);
    bool isAutoScrolling() const { return m_timer.isActive(); }

signals:
    void pageChanged(int index);

private:
    void show(int index);
    void restartTimer();

    ScopedTimer m_timer;
    int m_currentIndex = 0;
    bool m_visible = false;
};
