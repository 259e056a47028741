#pragma once

#include "AccountSelectionDelegate.h"
#include "AlertPresenting.h"
#include "AppMainModel.h"
#include "InitialModel.h"
#include "NotificationCenter.h"
#include "ShellPages.h"
#include "StartupRouting.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppMainViewController;

class QStackedLayout;

// What the routing screen reaches outside itself; every member left empty
// takes the default named beside it.
struct InitialViewEnvironment {
    // The page slots the program filled.
    ShellPages pages;
    // Handed to the main content's root controller.
    AppMainEnvironment main;
    // InitialModel::makeDefault().
    std::function<std::unique_ptr<InitialModel>()> makeModel;
    // Fetches the chosen account's VPN password and, when it comes, makes the
    // account the active one (UserAuthentication::makeDefault()'s
    // fetchVPNPassword() and handlePasswordResult()); `done` gets the result.
    std::function<void(const VPNAccount& account, std::function<void(const PasswordResult&)> done)> activateAccount;
    // A fresh ProfileModel's fetchUserInfo() after an account switch.
    std::function<void()> refreshProfile;
    // Alerts as AlertDialogs.
    std::shared_ptr<AlertPresenting> alerts;
    NotificationCenter* center = nullptr;
    Clock* clock = nullptr;
};

// The start-up routing screen: the main window's content after the splash.
// It owns the start-up model and shows one of four pages: sign-in (0), the
// main content with the tab bar and screen container (1), the update page
// (2) and the onboarding sign-in (3). Every status of the model, the
// remind-me-later button, the onboarding request and the switch to another
// VPN account end in a page or an alert, as StartupRouting decides; an
// account switch that fails always says so.
class InitialViewController : public QWidget, public InitialModelDelegate, public AccountSelectionDelegate {
    Q_OBJECT

public:
    using Page = StartupRouting::Page;

    explicit InitialViewController(InitialViewEnvironment environment = {}, QWidget* parent = nullptr);
    ~InitialViewController() override;

    InitialModel* model() const { return m_model.get(); }
    Page currentPage() const;
    QWidget* page(Page page) const;
    AppMainViewController* mainController() const;
    // The account picker while its sheet is open.
    QDialog* accountPickerSheet() const { return m_pickerSheet; }

    // InitialModelDelegate: any thread; the routing runs on the main thread.
    void statusDidChange(const InitialModelStatus& status) override;
    // AccountSelectionDelegate.
    void didSelect(const VPNAccount& account) override;
    void didCancelSelection() override;

    // The routes, as their notifications run them.
    void remindLaterClicked();
    void switchAccount();
    void showOnboarding(const Notification& notification);
    void route(const InitialModelStatus& status);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(const StartupRouting::Decision& decision,
               const std::optional<PasswordResult>& failure = std::nullopt);
    void select(Page page);
    void presentAccountPicker();
    void closeAccountPicker();
    void fetchPassword(const VPNAccount& account);
    void showVpnPasswordFailed(const VPNAccount& account, const PasswordResult& result);

    InitialViewEnvironment m_environment;
    NotificationCenter& m_center;
    std::unique_ptr<InitialModel> m_model;
    QStackedLayout* m_stack;
    QPointer<QDialog> m_pickerSheet;
    bool m_appeared = false;
    // Remind-me-later was pressed: offers of the automatic checks wait for
    // the next run of the program.
    bool m_updateOffersPostponed = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<NotificationCenter::Observation> m_observations;
};
