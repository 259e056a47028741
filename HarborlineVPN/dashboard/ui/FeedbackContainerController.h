#pragma once

#include "DashboardFeedbackController.h"
#include "FeedbackAnimationSegue.h"

#include <FeedbackContainerModel.h>

#include <QPointer>
#include <QWidget>

#include <memory>

class LottieView;
class QPushButton;

// The star in the dashboard's top-right corner that opens and closes the
// rating view while a rating is due. It sits over `host` (the dashboard's
// main view) and presents the rating view there. FeedbackContainerModel
// decides; this widget shows it.
class FeedbackContainerController : public QWidget {
    Q_OBJECT

public:
    static constexpr int Margin = 12;
    static constexpr int Side = 36;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void present();
    void dismiss();
    void place();
    Clock& clock() const;

    Dependencies m_dependencies;
    FeedbackContainerModel* m_model;
    QPushButton* m_feedbackButton;
    LottieView* m_feedbackLottieView;
    std::unique_ptr<FeedbackAnimationSegue> m_segue;
    std::shared_ptr<FeedbackAnimationSegue> m_leaving;
};
