#pragma once

#include "Clock.h"
#include "NotificationCenter.h"
#include "ProfileModel.h"
#include "WebHostPolicy.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

// What the profile screen reaches outside itself; an empty member takes the
// default named beside it.
struct ProfileViewEnvironment {
    // A ProfileModel over the shared back-end client and fresh stores.
    std::function<std::unique_ptr<ProfileModel>()> makeModel;
    // Puts a text on the clipboard (the system clipboard).
    std::function<void(const QString&)> copyToClipboard;
    // Opens a page in the user's browser (AlertEnvironment's openUrl).
    std::function<void(const QUrl&)> openUrl;
    // Opens the add-on sheet for `url` over `anchor`'s window, opening
    // only pages of `hosts`; `ended` hears its return code once. Returns the
    // sheet. The program hands it in; none: no sheet opens.
    using OpenAddonSheet = std::function<QWidget*(const QUrl& url, QWidget* anchor, const WebHostPolicy& hosts,
                                                  std::function<void(int code)> ended)>;
    OpenAddonSheet openAddonSheet;
    NotificationCenter* center = nullptr;
    Clock* clock = nullptr;
};

// The presenter of the Profile tab: every appearance clears the fields and
// fetches the profile afresh; the reply fills e-mail, user name, plan,
// status, expiry, billing cycle and the first add-on. It also copies the
// user name (a label for 1.0 s), posts the account-picker request, and
// builds the renew and add-on links.
class ProfileViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString username READ username NOTIFY changed)
    Q_PROPERTY(bool showCopyUsername READ showCopyUsername NOTIFY changed)
    Q_PROPERTY(bool loadingProfile READ loadingProfile NOTIFY changed)
    Q_PROPERTY(bool showUsernameCopiedLabel READ showUsernameCopiedLabel NOTIFY changed)

public:
    static constexpr const char* Placeholder = "---";
    static constexpr std::chrono::milliseconds CopiedLabelDuration{1000};

    struct Addon {
        bool shown = false;
        QString title;
        QString expiryText;
        bool expired = false;
    };

    explicit ProfileViewModel(ProfileViewEnvironment environment = {}, QObject* parent = nullptr);
    ~ProfileViewModel() override;

    QString email() const { return m_email; }
    QString username() const { return m_username; }
    QString subscriptionType() const { return m_subscriptionType; }
    QString subscriptionStatus() const { return m_subscriptionStatus; }
    QString expiry() const { return m_expiry; }
    QString billingCycle() const { return m_billingCycle; }
    bool expired() const { return m_expired; }
    // "Account Expired" or "Expires On".
    QString expiryCaption() const;
    bool loadingProfile() const { return m_loadingProfile; }
    int vpnAccountCount() const { return m_vpnAccountCount; }
    bool hideMemberAreaButton() const { return m_hideMemberAreaButton; }
    bool showCopyUsername() const { return m_username != QLatin1String(Placeholder); }
    bool showUsernameCopiedLabel() const { return m_showUsernameCopiedLabel; }
    const Addon& addon() const { return m_addon; }

    // The screen appears: fields reset, profile fetched.
    void appear();
    void loadProfile();
    void copyUsername();
    void switchUser();
    void renewNow();
    void gracePeriod();
    // The add-on details page for the sheet; the sheet's Get then buys it.
    QUrl portForwardingDetailsURL() const;
    void trackAddonDetails();
    void addonSheetEnded(int code);

signals:
    void changed();

private:
    void reset();
    void show(const ApiResult<ProfileResponseModel>& result);
    void clearForSignedInChange();
    ProfileModel& model();
    void open(const QUrl& url) const;

    ProfileViewEnvironment m_environment;
    NotificationCenter& m_center;
    std::unique_ptr<ProfileModel> m_model;
    ScopedTimer m_copiedTimer;
    QString m_email, m_username, m_subscriptionType, m_subscriptionStatus, m_expiry, m_billingCycle;
    bool m_expired = false;
    bool m_loadingProfile = false;
    int m_vpnAccountCount = 0;
    bool m_hideMemberAreaButton = false;
    bool m_showUsernameCopiedLabel = false;
    Addon m_addon;
    std::vector<NotificationCenter::Observation> m_observations;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
