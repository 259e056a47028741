#pragma once

#include "AlertPresenting.h"
#include "ProfileViewModel.h"
#include "WebHostPolicy.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

// The Profile tab: the account's e-mail, VPN user name (with a copy
// button), plan, status, expiry, billing cycle and first add-on, with
// sign-out, switch account, renew and add-on buttons. ProfileViewModel
// holds the logic; every appearance fetches the profile afresh.
class ProfileViewController : public QWidget {
    Q_OBJECT

public:
    explicit ProfileViewController(ProfileViewEnvironment environment = {},
                                   std::shared_ptr<AlertPresenting> alerts = nullptr,
                                   std::optional<WebHostPolicy> hosts = std::nullopt, QWidget* parent = nullptr);

    ProfileViewModel& viewModel() { return m_viewModel; }
    QLabel* emailLabel() const { return m_email; }
    QLabel* usernameLabel() const { return m_username; }
    QLabel* subscriptionTypeLabel() const { return m_type; }
    QLabel* subscriptionStatusLabel() const { return m_status; }
    QLabel* lblExpire() const { return m_lblExpire; }
    QLabel* expiryLabel() const { return m_expiry; }
    QLabel* billingCycleLabel() const { return m_billing; }
    QLabel* lblAddonTitle() const { return m_addonTitle; }
    QLabel* lblAddonExpiry() const { return m_addonExpiry; }
    QWidget* addonBottomView() const { return m_addonView; }
    QPushButton* copyButton() const { return m_copy; }
    QLabel* copiedLabel() const { return m_copied; }
    QPushButton* logoutButton() const { return m_logout; }
    QPushButton* switchUserButton() const { return m_switchUser; }
    QPushButton* renewButton() const { return m_renew; }
    QPushButton* portForwardingButton() const { return m_portForwarding; }
    // The add-on sheet while it is open.
    QWidget* addonSheet() const { return m_addonSheet; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void update();
    void copyUsername();
    void logout();
    void buyPortForwarding();

    ProfileViewModel m_viewModel;
    std::shared_ptr<AlertPresenting> m_alerts;
    WebHostPolicy m_hosts;
    Clock& m_clock;
    QLabel* m_email;
    QLabel* m_username;
    QLabel* m_type;
    QLabel* m_status;
    QLabel* m_lblExpire;
    QLabel* m_expiry;
    QLabel* m_billing;
    QLabel* m_loading;
    QWidget* m_addonView;
    QLabel* m_addonTitle;
    QLabel* m_addonExpiry;
    QPushButton* m_copy;
    QLabel* m_copied;
    QPushButton* m_logout;
    QPushButton* m_switchUser = nullptr; // the last built: colours follow the appearance once it is set
    QPushButton* m_renew;
    QPushButton* m_portForwarding;
    ProfileViewEnvironment::OpenAddonSheet m_openAddonSheet;
    QPointer<QWidget> m_addonSheet;
};
