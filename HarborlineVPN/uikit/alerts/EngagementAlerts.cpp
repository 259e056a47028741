#include "EngagementAlerts.h"

#include "AlertAddresses.h"
#include "L10n.h"

#include <QUrl>

EngagementAlerts::EngagementAlerts(AlertEnvironment environment) : m_environment(std::move(environment)) {}

AlertDescription EngagementAlerts::characterLimitExceeded() const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text(QStringLiteral("Warning!"));
    alert.message = L10n::text("character.limit.exceeded.messsage");
    alert.buttons = {QStringLiteral("OK")};
    return alert;
}

AlertDescription EngagementAlerts::submitTicket(const QString& ticketNumber) const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("submit.ticket.popup.title");
    alert.message = L10n::format("submit.ticket.popup.message %@", {ticketNumber});
    alert.buttons = {QStringLiteral("OK")};
    return alert;
}

AlertDescription EngagementAlerts::referAFriend(PreservedPreferences preservedPreferences, User user,
                                                EventTracker eventTracker) const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("alert.refer.a.friend.title");
    alert.message = L10n::text("alert.refer.a.friend.message");
    alert.buttons = {L10n::text("alert.refer.a.friend.button.one"),
                     L10n::text("alert.refer.a.friend.button.two")};
    alert.answer = [environment = m_environment, preservedPreferences = std::move(preservedPreferences),
                    user = std::move(user), eventTracker](int response) mutable {
        if (response == AlertDescription::FirstButton) {
            preservedPreferences.setReferredAFriend(true);
            const QUrl link =
                user.signedWebURL(QUrl(AlertAddresses::inviteFriend()), user.vpnUsername(),
                                  user.uuid(), user.loginMethod(), QString());
            environment.open(link);
            eventTracker.track(AnalyticsEvent::AppReferAFriend,
                               QVariantMap{{QStringLiteral("referred"), true}});
        } else if (response == AlertDescription::SecondButton) {
            eventTracker.track(AnalyticsEvent::AppReferAFriend,
                               QVariantMap{{QStringLiteral("referred"), false}});
        }
    };
    return alert;
}

AlertDescription EngagementAlerts::rateOnStore(bool isPopup, PreservedPreferences preservedPreferences,
                                               EventTracker eventTracker) const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("alert.rate.on.store.title");
    alert.message = L10n::text("alert.rate.on.store.message");
    alert.buttons = {L10n::text("alert.rate.on.store.button.one"),
                     L10n::text("alert.rate.on.store.button.two"),
                     L10n::text("alert.rate.on.store.button.three")};
    alert.answer = [isPopup, preservedPreferences = std::move(preservedPreferences),
                    eventTracker](int response) mutable {
        QString action;
        switch (response) {
        case AlertDescription::FirstButton:
            preservedPreferences.setRatedOnStore(true);
            action = QStringLiteral("Rate 5 Stars");
            break;
        case AlertDescription::SecondButton:
            action = QStringLiteral("Remind Later");
            break;
        case AlertDescription::ThirdButton:
            preservedPreferences.setRatedOnStore(true);
            action = QStringLiteral("Do not ask again");
            break;
        default:
            return;
        }
        eventTracker.track(AnalyticsEvent::AppStoreRating,
                           QVariantMap{
                               {QStringLiteral("action"), action},
                               {QStringLiteral("prompt-type"),
                                isPopup ? QStringLiteral("popup") : QStringLiteral("in-session")},
                           });
    };
    return alert;
}
