#pragma once

#include <BottomPanelModel.h>
#include <Clock.h>
#include <TransitionAnimatorNotifiable.h>

#include <QWidget>

#include <functional>
#include <memory>

// The dashboard's bottom panel: at most one card, slid in from the bottom
// (BottomAnimationSegue). Which card is the BottomPanelModel's decision;
// the panel builds it with `makeCard` and presents it.
class ConnectionBottomController : public QWidget, public TransitionAnimatorNotifiable {
    Q_OBJECT

public:
    using CardFactory = std::function<QWidget*(DashboardCard)>;
    // The height a card takes.
    static constexpr int Height = 96;

    ConnectionBottomController(CardFactory makeCard, BottomPanelModel::Dependencies dependencies,
                               Clock& clock = Clock::defaultClock(), QWidget* parent = nullptr);

    BottomPanelModel& model() { return *m_model; }
    // The card on screen (arriving or shown); null when none.
    QWidget* card() const;
    // Takes the first decision on a card, once; showing the panel does it
    // too.
    void load();

    void animatorDidFinishDismissal() override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CardFactory m_makeCard;
    Clock& m_clock;
    std::unique_ptr<BottomPanelModel> m_model;
    bool m_loaded = false;
};
