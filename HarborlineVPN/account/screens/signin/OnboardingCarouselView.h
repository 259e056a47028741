#pragma once

#include "OnboardingCarouselModel.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

// The onboarding pages: picture, title and text of the current page, the
// two arrows and three dots. Wheel and touch gestures do not move the
// pages. The automatic advance runs while the view is visible.
class OnboardingCarouselView : public QWidget {
    Q_OBJECT

public:
    explicit OnboardingCarouselView(Clock& clock = Clock::defaultClock(), QWidget* parent = nullptr);

    OnboardingCarouselModel& model() { return m_model; }
    QPushButton* leftArrow() const { return m_left; }
    QPushButton* rightArrow() const { return m_right; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* imageLabel() const { return m_image; }
    QWidget* dot(int index) const { return m_dots[std::size_t(index)]; }
    // The colour a dot is drawn in.
    static QColor dotColor(const QWidget* dot);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updatePage();

    OnboardingCarouselModel m_model;
    QLabel* m_image;
    QLabel* m_title;
    QLabel* m_description;
    QPushButton* m_left;
    QPushButton* m_right;
    std::array<QWidget*, OnboardingCarouselModel::PageCount> m_dots{};
};
