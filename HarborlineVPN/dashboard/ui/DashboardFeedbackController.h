#pragma once

#include <ClockAnimation.h>
#include <ConnectionRatingViewModel.h>
#include <DashboardFeedbackViewModel.h>

#include <QFrame>
#include <QPointer>

class ConnectionRating;
class QLabel;
class QPushButton;

// The rating view that springs out of the dashboard's star: one question
// about the current connection with a thumbs-up and a thumbs-down, then a
// short thank-you. A thumbs-down opens the sheet of reasons on the window.
// DashboardFeedbackViewModel holds the logic.
class DashboardFeedbackController : public QFrame {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds FinishDuration{300};
    static constexpr int Width = 340;
    static constexpr int Margin = 14;

    struct Dependencies {
        DashboardFeedbackViewModel::Dependencies view;
        ConnectionRatingViewModel::Dependencies sheet;
        Clock* clock = nullptr; // none: the default clock
    };

    explicit DashboardFeedbackController(QWidget* parent = nullptr);
    DashboardFeedbackController(Dependencies dependencies, QWidget* parent = nullptr);

    DashboardFeedbackViewModel& model() { return *m_model; }
    QWidget* viewFeedback() const { return m_viewFeedback; }
    QWidget* viewFeedbackGreetings() const { return m_viewFeedbackGreetings; }
    QLabel* feedbackLabel() const { return m_feedbackText; }
    QPushButton* thumbsUpButton() const { return m_thumbsUp; }
    QPushButton* thumbsDownButton() const { return m_thumbsDown; }
    // The sheet of reasons while it is open.
    ConnectionRating* ratingSheet() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showBackground();
    void update();
    void openRatingSheet();
    void finishRating();

    Dependencies m_dependencies;
    DashboardFeedbackViewModel* m_model;
    ClockAnimation m_finish;
    QWidget* m_viewFeedback;
    QWidget* m_viewFeedbackGreetings;
    QLabel* m_feedbackText;
    QLabel* m_greetings;
    QPushButton* m_thumbsUp;
    QPushButton* m_thumbsDown;
    QPointer<ConnectionRating> m_sheet;
};
