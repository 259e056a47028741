#pragma once

#include <AppMainTab.h>
#include <KeelConnectRequest.h>
#include <KeelConnectionInfo.h>
#include <KeelConnectionState.h>
#include <KeelDataFetcherTypes.h>
#include <NotificationCenter.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// The status item's menu and image. The menu is described afresh for each
// opening (its connect title follows the SDK's status at that moment); the
// image follows "KeelVPNStateNotification" and starts from the SDK's status.
//
// Connect refusals and errors reach the user: the connect request goes
// through `connect`, which attaches the connect-refusal alerts.
class StatusMenuModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString imageName READ imageName NOTIFY imageChanged)

public:
    enum class Action {
        ToggleConnect,
        Preferences,
        Profile,
        Faq,
        LiveChat,
        ContactSupport,
        SupportTicket,
        TermsOfService,
        PrivacyPolicy,
        CheckForUpdate,
        About,
        Logout,
        Quit,
    };

    struct Entry {
        QString title;
        std::optional<Action> action;
        QList<Entry> submenu;
        bool separator = false;
        QString shortcut;

        static Entry item(QString title, Action action, QString shortcut = {});
        static Entry line();
    };

    using ServerPtr = std::shared_ptr<KeelDataFetcherTypes::Server>;

    struct Environment {
        // The SDK's VPN status (2 connecting, 3 connected).
        std::function<int()> vpnStatus;
        // The account check every connect runs first (it alerts on refusal).
        std::function<bool()> checkUserCanConnect;
        // The stored recommended server; null when none is stored.
        std::function<ServerPtr()> recommendedServer;
        // Starts a connection, with the refusal alerts attached.
        std::function<void(KeelConnectRequest)> connect;
        std::function<void()> cancelVPN;
        std::function<void()> disconnectVPN;
        // Asks the SDK for the recommended location (stored when it answers).
        std::function<void()> fetchRecommendedLocation;
        // Clears the "last state was connected" flag.
        std::function<void()> forgetConnectedState;
        // Brings the main window forward showing `tab`.
        std::function<void(AppMainTab)> showTab;
        std::function<void()> showPreferences;
        std::function<void(const QUrl&)> openUrl;
        // `url` with the application's query items (version, theme, language).
        std::function<QUrl(const QUrl&)> withAppQueryItems;
        std::function<void()> checkForUpdate;
        std::function<void()> logout;
        std::function<void()> quit;
        QString website = QStringLiteral("https://www.harborlinevpn.com");
        QString liveChat = QStringLiteral("https://chat.harborlinevpn.com");
        NotificationCenter* center = nullptr; // the default centre
    };

    explicit StatusMenuModel(Environment environment, QObject* parent = nullptr);

    // The menu as it opens now.
    QList<Entry> menu() const;
    void trigger(Action action);

    QString imageName() const { return m_imageName; }
    // The image for a state; none leaves the current image (a refusal of a
    // busy SDK, 5043).
    static std::optional<QString> imageFor(const KeelConnectionInfo& info);
    static QString imageForStatus(int sdkStatus);

    // The pages opened in the browser.
    QUrl liveChatUrl() const;
    // The web site's home page, where a user reaches support.
    QUrl contactSupportUrl() const;
    QUrl termsUrl() const;
    QUrl privacyUrl() const;

signals:
    void imageChanged();

private:
    void toggleConnect();
    void showSupport(bool faq);
    void open(const QUrl& url);

    Environment m_env;
    NotificationCenter& m_center;
    NotificationCenter::Observation m_state;
    QString m_imageName;
};
