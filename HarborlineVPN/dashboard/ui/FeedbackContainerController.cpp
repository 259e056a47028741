#include "FeedbackContainerController.h"

#include <L10n.h>
#include <LottieView.h>

#include <QPushButton>

FeedbackContainerController::FeedbackContainerController(Dependencies dependencies, QWidget* host)
    : QWidget(host), m_dependencies(std::move(dependencies)),
      m_model(new FeedbackContainerModel(m_dependencies.model, this)) {
    setObjectName(QStringLiteral("FeedbackContainerController"));
    setFixedSize(Side, Side);
    m_feedbackButton = new QPushButton(this);
    m_feedbackButton->setObjectName(QStringLiteral("feedbackButton"));
    m_feedbackButton->setFlat(true);
    m_feedbackButton->setCursor(Qt::PointingHandCursor);
    m_feedbackButton->setToolTip(L10n::text("connection.feedback.button.accessibility"));
    m_feedbackButton->setAccessibleName(L10n::text("connection.feedback.button.accessibility"));
    m_feedbackButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    m_feedbackButton->setGeometry(0, 0, Side, Side);

    // The animation's first frame is the star; nothing plays it.
    m_feedbackLottieView = new LottieView(m_feedbackButton, clock());
    m_feedbackLottieView->setObjectName(QStringLiteral("buttonFeedback"));
    m_feedbackLottieView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_feedbackLottieView->setAnimation(LottieAnimation::named(QStringLiteral("feedback_star_to_close")));
    m_feedbackLottieView->setGeometry(0, 0, Side, Side);

    connect(m_feedbackButton, &QPushButton::clicked, m_model, &FeedbackContainerModel::buttonClicked);
    connect(m_model, &FeedbackContainerModel::hiddenChanged, this, [this](bool hidden) { setVisible(!hidden); });
    connect(m_model, &FeedbackContainerModel::presentRequested, this, &FeedbackContainerController::present);
    connect(m_model, &FeedbackContainerModel::dismissRequested, this, &FeedbackContainerController::dismiss);
    setVisible(!m_model->hidden());
}

Clock& FeedbackContainerController::clock() const {
    return m_dependencies.model.clock ? *m_dependencies.model.clock : Clock::defaultClock();
}

DashboardFeedbackController* FeedbackContainerController::showingController() const {
    return m_segue ? qobject_cast<DashboardFeedbackController*>(m_segue->destination()) : nullptr;
}

void FeedbackContainerController::present() {
    DashboardFeedbackController::Dependencies feedback = m_dependencies.feedback;
    if (!feedback.clock)
        feedback.clock = &clock();
    auto* view = new DashboardFeedbackController(std::move(feedback));
    m_segue = std::make_unique<FeedbackAnimationSegue>(QStringLiteral("segueFeedback"), parentWidget(), this, view, clock());
    if (m_promptTop)
        m_segue->setTop(m_promptTop());
    m_segue->perform();
}

void FeedbackContainerController::followPromptTop() {
    if (m_segue && m_promptTop)
        m_segue->moveTop(m_promptTop());
}

void FeedbackContainerController::dismiss() {
    if (!m_segue)
        return;
    if (m_leaving && m_leaving->destination())
        m_leaving->destination()->deleteLater(); // an earlier one still shrinking goes at once
    m_leaving = std::move(m_segue);
    FeedbackAnimationSegue* leaving = m_leaving.get();
    leaving->dismiss([this, leaving] {
        if (m_leaving.get() == leaving)
            m_leaving.reset();
    });
}
