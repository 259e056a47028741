#pragma once

#include "AccountSiteLinks.h"
#include "AppPreferences.h"
#include "BundleInfo.h"
#include "User.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class Networking;

// A message to the support desk: collects the text and the device's
// particulars, posts the ticket and stores the ticket number the back end
// returns ("UserPreferences.supportTicketNo"). The ticket's fields are
// never logged.
class SupportTicketModel {
public:
    static constexpr qsizetype DefaultLimit = 1500;
    static constexpr const char* Subject = "Support ticket from HarborlineVPN Mac.";
    static constexpr const char* DeviceType = "mac";

    explicit SupportTicketModel(Networking& networking, User user = User(), AppPreferences preferences = AppPreferences(),
                                BundleInfo bundle = BundleInfo::main(),
                                AccountSiteLinks links = AccountSiteLinks::fromBundle());

    QString buttonTitle = QStringLiteral("Member area");
    QString message;
    qsizetype limit = DefaultLimit;

    // The ticket's parameters ("message", "client_id", "subject",
    // "username", "email", "os_version", "app_version", "locale",
    // "device_type", "device_model").
    QVariantMap parameters() const;
    // True after the ticket was created and its number stored; false on any
    // failure, with nothing stored. Completes on the main thread.
    void submit(std::function<void(bool)> completion) const;
    // The signed link to the user's ticket list on the account site.
    QUrl memberAreaURL() const;

    // The operating system's version as "major.minor.patch".
    static QString osVersion();

    const User& user() const { return m_user; }

private:
    Networking& m_networking;
    User m_user;
    AppPreferences m_preferences;
    BundleInfo m_bundle;
    AccountSiteLinks m_links;
};
