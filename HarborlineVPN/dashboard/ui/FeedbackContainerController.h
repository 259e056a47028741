#pragma once

#include "DashboardFeedbackController.h"
#include "FeedbackAnimationSegue.h"

#include <FeedbackContainerModel.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class LottieView;
class QPushButton;

// The star that opens and closes the rating view while a rating is due. The
// host (the dashboard's main view) lays it out beside the notifications
// entry; the rating view is presented over the host, no higher than the
// host's prompt top. FeedbackContainerModel decides; this widget shows it.
class FeedbackContainerController : public QWidget {
    Q_OBJECT

public:
    static constexpr int Side = 32;

    struct Dependencies {
        FeedbackContainerModel::Dependencies model;
        DashboardFeedbackController::Dependencies feedback;
    };

    explicit FeedbackContainerController(Dependencies dependencies, QWidget* host);

    FeedbackContainerModel& model() { return *m_model; }
    QPushButton* feedbackButton() const { return m_feedbackButton; }
    LottieView* feedbackLottieView() const { return m_feedbackLottieView; }
    // The rating view while it is presented.
    DashboardFeedbackController* showingController() const;
    // Where the rating view may begin at the earliest, asked as it opens
    // (below the host's title).
    void setPromptTop(std::function<int()> top) { m_promptTop = std::move(top); }
    // The host laid itself out again: the rating view moves to the prompt
    // top now.
    void followPromptTop();

private:
    void present();
    void dismiss();
    Clock& clock() const;

    Dependencies m_dependencies;
    FeedbackContainerModel* m_model;
    QPushButton* m_feedbackButton;
    LottieView* m_feedbackLottieView;
    std::unique_ptr<FeedbackAnimationSegue> m_segue;
    std::shared_ptr<FeedbackAnimationSegue> m_leaving;
    std::function<int()> m_promptTop;
};
