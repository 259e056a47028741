#pragma once

#include "AppMainTab.h"

#include <QString>
#include <QWidget>

class AccountSelectionDelegate;

#include <functional>
#include <map>
#include <optional>

// What the update page shows: filled in by the routing screen when the
// update check reports a newer version.
struct UpdateOffer {
    bool forceUpdate = false;
    QString availableVersion;
    std::optional<QString> releaseNote;
};

// The page slots of the shell. The shell links no screen: the program
// registers a factory for each page it has, and the shell builds the page
// when it builds the window that shows it. A slot without a factory shows
// an empty page.
//
//     ShellPages pages;
//     pages.setTabPage(AppMainTab::Dashboard, [] { return new ConnectionComponentsController; });
//     pages.setRoutingPage(RoutingPage::SignIn, [] { return new LoginViewController; });
//     pages.setUpdatePage([] { return new UpdateViewController; },
//                         [](QWidget* page, const UpdateOffer& offer) { ... });
//
// Factories run on the main thread; the page they return is owned by the
// shell (re-parented into its slot).
class ShellPages {
public:
    using Factory = std::function<QWidget*()>;
    using UpdateOfferSink = std::function<void(QWidget* page, const UpdateOffer& offer)>;
    // The account picker, shown as a sheet of the routing screen; it tells
    // `delegate` which account the user chose.
    using AccountPickerFactory = std::function<QWidget*(AccountSelectionDelegate& delegate)>;

    // The routing screen's pages, by index.
    enum class RoutingPage { SignIn = 0, Main = 1, Update = 2, Onboarding = 3 };

    void setTabPage(AppMainTab tab, Factory factory) { m_tabs[tab] = std::move(factory); }
    // SignIn and Onboarding; Main is the shell's own root controller and
    // Update goes through setUpdatePage().
    void setRoutingPage(RoutingPage page, Factory factory) { m_routing[page] = std::move(factory); }
    void setUpdatePage(Factory factory, UpdateOfferSink sink) {
        m_routing[RoutingPage::Update] = std::move(factory);
        m_updateSink = std::move(sink);
    }

    void setAccountPicker(AccountPickerFactory factory) { m_accountPicker = std::move(factory); }
    // The picker for `delegate`; null when none was registered.
    QWidget* makeAccountPicker(AccountSelectionDelegate& delegate) const {
        return m_accountPicker ? m_accountPicker(delegate) : nullptr;
    }

    bool hasTabPage(AppMainTab tab) const { return m_tabs.count(tab) && m_tabs.at(tab); }
    bool hasRoutingPage(RoutingPage page) const { return m_routing.count(page) && m_routing.at(page); }

    // The page the factory builds; null when there is no factory (or it gave none).
    QWidget* makeTabPage(AppMainTab tab) const { return hasTabPage(tab) ? m_tabs.at(tab)() : nullptr; }
    QWidget* makeRoutingPage(RoutingPage page) const {
        return hasRoutingPage(page) ? m_routing.at(page)() : nullptr;
    }
    // Hands the offer to the update page; false when no update page was registered.
    bool offerUpdate(QWidget* page, const UpdateOffer& offer) const {
        if (!m_updateSink || !page)
            return false;
        m_updateSink(page, offer);
        return true;
    }

private:
    std::map<AppMainTab, Factory> m_tabs;
    std::map<RoutingPage, Factory> m_routing;
    UpdateOfferSink m_updateSink;
    AccountPickerFactory m_accountPicker;
};
