#pragma once

#include "ReferAFriendModel.h"
#include "NotificationCenter.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// What the refer-a-friend screen reaches outside itself; an empty member
// takes the default named beside it.
struct ReferFriendEnvironment {
    std::function<ReferAFriendModel()> makeModel;           // ReferAFriendModel::makeDefault()
    std::function<void(const QString&)> copyToClipboard;    // the system clipboard
    std::function<void(const QUrl&)> openUrl;               // AlertEnvironment's openUrl
    NotificationCenter* center = nullptr;                   // the default centre
};

// The logic of the refer-a-friend screen: the personal link fetched at
// every appearance, and the ways to pass it on (share message, e-mail
// invitation, copy) and the programme's page.
class ReferFriendViewModel : public QObject {
    Q_OBJECT

public:
    static constexpr const char* EmailSubject = "Enhance internet privacy  like I did with HarborlineVPN";
    static constexpr const char* EmailBody =
        "Hey, I discovered HarborlineVPN and it's been a game-changer for my Internet Privacy. I thought you'd "
        "love it too! Let's take internet privacy to new heights together. Check it out! ";

    explicit ReferFriendViewModel(ReferFriendEnvironment environment = {}, QObject* parent = nullptr);

    std::optional<QString> referralLink() const { return m_referralLink; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }

    // The screen is about to show: asks for the link again.
    void appear();
    // Sends event 85; the share message when a non-empty link is known.
    std::optional<QString> share() const;
    // The share menu's copy entry: copies the link when one is known.
    void copyFromShareMenu() const;
    // Copies the link (or the website's address) and returns the toast text.
    QString copyLink() const;
    // The e-mail invitation: a mail link with the subject and the text.
    QUrl invitationMail() const;
    void inviteViaEmail() const;
    QUrl learnMorePage() const;
    void learnMore() const;

signals:
    void changed();

private:
    void open(const QUrl& url) const;
    void copy(const QString& text) const;

    ReferFriendEnvironment m_environment;
    ReferAFriendModel m_model;
    std::optional<QString> m_referralLink;
    std::optional<QString> m_errorMessage;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
