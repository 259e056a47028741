#pragma once

#include "TroubleshootModel.h"

#include <QString>

#include <optional>

// One card of the troubleshooting pane: its text keys, the actions of its
// two buttons and the result it reports. A card is chosen from the account
// check's outcome and what is known about the failed connection.
struct TroubleshootCard {
    enum class Action {
        None,
        RenewNow,          // renewNowPrimaryActionHandler
        LiveChat,          // liveChatActionHandler
        ContactSupport,    // disablePrimaryActionHandler
        Logout,            // invalidPrimaryActionHandler
        SwitchLocation,    // activePrimaryActionHandler, resolutionPrimaryActionHandler
        ReadArticle,       // activeTertiaryActionHandler
        OpenPreferences,   // openAppPreferences
        Cancel,            // cancelButtonClicked:
        Retry,             // runs the account check again
    };

    QString titleKey;
    QString messageKey;
    QString primaryKey;
    Action primary = Action::None;
    QString secondaryKey; // empty: no second button
    Action secondary = Action::None;
    std::optional<TroubleshootModel::Result> result; // none: nothing is tracked

    // The card for `status`; the last three only matter for a valid account.
    static TroubleshootCard forOutcome(TroubleshootModel::UserStatus status, bool lastConnectionDedicatedIp,
                                       bool automaticProtocol, bool hasSupportArticle);

    bool operator==(const TroubleshootCard&) const = default;
};
