#pragma once

#include "DashboardFeedbackModel.h"

#include <AlertEnvironment.h>
#include <AlertPresenting.h>
#include <NotificationCenter.h>

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// The rating view's flow: asks the question when a rating is due (else it
// only thanks), takes a thumbs-up (rating recorded, then perhaps the
// store-rating or refer-a-friend prompt) or a thumbs-down (the sheet of
// reasons, the connection rated when it closes), and then thanks the user.
// Main thread.
class DashboardFeedbackViewModel : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        std::function<DashboardFeedbackModel()> makeModel;  // none: DashboardFeedbackModel::makeDefault()
        NotificationCenter* center = nullptr;                // none: the default centre
        std::shared_ptr<AlertPresenting> alerts;             // none: alert dialogs
        std::optional<AlertEnvironment> environment;         // none: the shared one
    };

    explicit DashboardFeedbackViewModel(QObject* parent = nullptr);
    DashboardFeedbackViewModel(Dependencies dependencies, QObject* parent = nullptr);

    // The view opened: question or thanks; a question is reported (event
    // 55, "FeedbackRatingsShown").
    void configure();
    void thumbsUp();
    // Records the "bad" rating; the view then opens the sheet of reasons.
    void thumbsDown();
    // The sheet of reasons closed, whatever its answer: the connection it
    // was opened for counts as rated, even one that has ended meanwhile.
    void ratingSheetEnded();
    // What the sheet's end records once this view has gone (a disconnect
    // takes the view while the sheet stays open).
    std::function<void()> sheetEndedWithoutView() const;

    bool questionVisible() const { return m_questionVisible; }
    bool greetingsVisible() const { return m_greetingsVisible; }
    QString feedbackText() const { return m_feedbackText; }
    QString greetingsText() const { return m_greetingsText; }

signals:
    void changed();
    // The rating is over: fade the question, pop in the thanks.
    void ratingFinished();
    void ratingSheetRequested();

private:
    void finishRating();
    DashboardFeedbackModel model() const;

    Dependencies m_dependencies;
    NotificationCenter& m_center;
    bool m_questionVisible = false;
    bool m_greetingsVisible = false;
    bool m_finished = false;
    std::optional<QString> m_sheetConnectionId;
    QString m_feedbackText;
    QString m_greetingsText;
};
