#include "FeedbackContainerModel.h"

#include <KeelNotifications.h>
#include <KeelVPNStatus.h>
#include <ScreenNotificationNames.h>

FeedbackContainerModel::FeedbackContainerModel(QObject* parent) : FeedbackContainerModel(Dependencies{}, parent) {}

FeedbackContainerModel::FeedbackContainerModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)),
      m_center(m_dependencies.center ? *m_dependencies.center : NotificationCenter::defaultCenter()),
      m_afterRating(m_dependencies.clock ? *m_dependencies.clock : Clock::defaultClock()) {
    m_observers.observe(Keel::VPNStateNotification, [this](const Notification& n) {
        if (const auto* info = n.objectAs<Keel::ConnectionInfo>())
            stateChanged(*info);
    });
    m_observers.observe(KeelNotifications::SDKInitializedNotification, [this](const Notification&) {
        const int status = m_dependencies.vpnStatus ? m_dependencies.vpnStatus()
                                                    : Keel::makeDefault().keelManager().getCurrentVPNStatus();
        if (status == KeelVPNStatus::Connected)
            setHidden(!isFeedbackDue());
    });
    m_observers.observe(ScreenNotificationNames::FeedbackRatingsGiven,
                        [this](const Notification&) { ratingGiven(); });
    m_observers.observe(ScreenNotificationNames::ConnectionDetailOpen, [this](const Notification& n) {
        const bool* open = n.objectAs<bool>();
        if (open && *open)
            dismissIfPresented();
    });
}

bool FeedbackContainerModel::isFeedbackDue(const UserDefaults& defaults) {
    const std::optional<QString> rated = defaults.string(QString::fromLatin1(AppPreferences::LastFeedbackConnectionIdKey));
    const std::optional<QString> current = defaults.string(QString::fromLatin1(AppPreferences::OnGoingConnectionIdKey));
    return rated != current;
}

bool FeedbackContainerModel::isFeedbackDue() const {
    return isFeedbackDue((m_dependencies.appPreferences ? m_dependencies.appPreferences() : AppPreferences()).defaults());
}

void FeedbackContainerModel::stateChanged(const Keel::ConnectionInfo& info) {
    if (info.state == KeelConnectionState::Connected) {
        setHidden(!isFeedbackDue());
        const PreservedPreferences preference = m_dependencies.preference ? m_dependencies.preference() : PreservedPreferences();
        if (!preference.desiredOutcomeAchieved())
            toggleFeedbackView();
    } else if (info.state == KeelConnectionState::Disconnected) {
        dismissIfPresented();
        setHidden(true);
    }
}

void FeedbackContainerModel::ratingGiven() {
    m_shouldInteract = false;
    m_afterRating.start(AfterRating, [this] {
        m_shouldInteract = true;
        dismissIfPresented();
        setHidden(true);
    });
}

void FeedbackContainerModel::buttonClicked() {
    if (m_shouldInteract)
        toggleFeedbackView();
}

void FeedbackContainerModel::toggleFeedbackView() {
    if (m_presented) {
        dismissIfPresented();
        return;
    }
    m_presented = true;
    emit presentRequested();
}

void FeedbackContainerModel::dismissIfPresented() {
    if (!m_presented)
        return;
    m_presented = false;
    emit dismissRequested();
}

void FeedbackContainerModel::setHidden(bool hidden) {
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    emit hiddenChanged(hidden);
}
