#include "ReferAFriendModel.h"

#include "ReferAFriendResponseModel.h"

#include <Networking.h>

ReferAFriendModel::ReferAFriendModel(Networking& networkingManager, PreservedPreferences preservedPreferences,
                                     EventTracker eventTracker)
    : m_networking(networkingManager), m_preservedPreferences(std::move(preservedPreferences)),
      m_eventTracker(std::move(eventTracker)) {}

ReferAFriendModel ReferAFriendModel::makeDefault() {
    return ReferAFriendModel(Networking::shared(), PreservedPreferences(), EventTracker::makeDefault());
}

void ReferAFriendModel::fetchReferralLink(std::function<void(const ApiResult<QString>&)> completion) const {
    PreservedPreferences preferences = m_preservedPreferences;
    EventTracker tracker = m_eventTracker;
    m_networking.get<ReferAFriendResponseModel>(
        Endpoint::ReferAFriend, Networking::Parameters{},
        [preferences, tracker, completion = std::move(completion)](
            const ApiResult<ReferAFriendResponseModel>& reply) mutable {
            if (!reply.isSuccess()) {
                const RequestError& error = reply.error();
                tracker.track(AnalyticsEvent::AppFailReferAFriendInvite,
                              QVariantMap{{QStringLiteral("reason"), error.localizedDescription},
                                          {QStringLiteral("code"), error.code}});
                completion(ApiResult<QString>::failure(error));
                return;
            }
            preferences.setReferralLink(reply.value().url);
            completion(ApiResult<QString>::success(reply.value().url));
        });
}

void ReferAFriendModel::trackShareClicked() const {
    m_eventTracker.track(AnalyticsEvent::AppClickReferAFriend,
                         QVariantMap{{QStringLiteral("selected_interface_screen"), QStringLiteral("Refer a friend")},
                                     {QStringLiteral("selected_interface"), QStringLiteral("Share button")},
                                     {QStringLiteral("initiated_by"), QStringLiteral("User")}});
}
