#include "TroubleshootCard.h"

namespace {

TroubleshootCard card(const char* prefix, TroubleshootCard::Action primary,
                      std::optional<TroubleshootModel::Result> result) {
    const QString base = QString::fromLatin1(prefix);
    TroubleshootCard card;
    card.titleKey = base + QStringLiteral(".title");
    card.messageKey = base + QStringLiteral(".message");
    card.primaryKey = base + QStringLiteral(".button.primary");
    card.primary = primary;
    card.result = result;
    return card;
}

} // namespace

TroubleshootCard TroubleshootCard::forOutcome(TroubleshootModel::UserStatus status, bool lastConnectionDedicatedIp,
                                              bool automaticProtocol, bool hasSupportArticle) {
    using Status = TroubleshootModel::UserStatus;
    using Result = TroubleshootModel::Result;
    switch (status) {
    case Status::Expired:
        return card("troubleshoot.account.expired", Action::RenewNow, Result::Expired);
    case Status::Disabled:
        return card("troubleshoot.account.disabled", Action::ContactSupport, Result::Disabled);
    case Status::Invalid:
        return card("troubleshoot.account.invalid", Action::Logout, Result::Invalid);
    case Status::NetworkError:
        return card("troubleshoot.network.error", Action::Retry, std::nullopt);
    case Status::Valid:
        break;
    }
    if (lastConnectionDedicatedIp)
        return card("troubleshoot.contact.support", Action::LiveChat, Result::Switch);
    if (automaticProtocol)
        return card("troubleshoot.account.active", Action::LiveChat, Result::Switch);
    TroubleshootCard result = card("troubleshoot.switch.automatic.protocol", Action::OpenPreferences, Result::Switch);
    if (hasSupportArticle) {
        result.secondaryKey = QStringLiteral("troubleshoot.account.active.button.tertiary");
        result.secondary = Action::ReadArticle;
    } else {
        result.secondaryKey = QStringLiteral("troubleshoot.account.active.button.primary");
        result.secondary = Action::LiveChat;
    }
    return result;
}
