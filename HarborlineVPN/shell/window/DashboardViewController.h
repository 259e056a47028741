#pragma once

#include "AppMainTab.h"
#include "ClockAnimation.h"
#include "NotificationCenter.h"
#include "ShellPages.h"
#include "SideMenuShade.h"
#include "TabsViewController.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class PVButton;


// The main window's screen container: one page slot per AppMainTab, one page
// shown at a time. "OpenViewController" (posted by the tab bar) switches the
// page with a cross-fade; with AppMainTab::Tabs it slides a copy of the tab
// bar in from the left as a side menu, three quarters of the container
// wide, over a blurred picture of the current screen; a click on that
// picture, or any page request, slides it out again. Where a request
// leads is PageRouting's to say: a request for the dashboard also brings
// its page back to its first screen; another tab's page shows where it was
// left.
//
// A slot that the program filled shows its screen (setPage(), or a factory
// in ShellPages); an empty one shows an EmptyPage. Every page is one click
// from the side menu: the container keeps the menu button in a strip along
// the top of whichever page shows (each page lays its content out below
// it). Animations run on the clock. Main thread only.
//
// The keyboard follows the side menu: it opens with the focus on the entry
// of the page shown (the ring shows when the keyboard opened it), Tab goes
// round its entries, Escape closes it, and a menu that closes with the
// focus in it leaves the focus on the menu button.
class DashboardViewController : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds CrossFadeDuration{250};
    static constexpr std::chrono::milliseconds SideMenuDuration{300};
    static constexpr qreal SideMenuWidthRatio = 0.75;
    static constexpr qreal ShadeOpacity = 0.8;
    // The strip along the top of each page that holds the menu button.
    static constexpr int MenuStripHeight = 40;

    explicit DashboardViewController(const ShellPages& pages = ShellPages(), QWidget* parent = nullptr,
                                     NotificationCenter& center = NotificationCenter::defaultCenter(),
                                     Clock& clock = Clock::defaultClock());
    ~DashboardViewController() override;

    // Puts `page` into the tab's slot (the container owns it; the page it
    // replaces is deleted). Null puts the empty page back.
    void setPage(AppMainTab tab, QWidget* page);
    QWidget* page(AppMainTab tab) const { return m_pages[std::size_t(rawValue(tab))]; }
    bool hasScreen(AppMainTab tab) const { return m_filled[std::size_t(rawValue(tab))]; }

    // The page that shows once a running cross-fade has ended.
    AppMainTab selectedTab() const { return m_selected; }
    bool isTransitioning() const { return m_fade.isRunning(); }

    // The side menu while it is open or sliding in; null otherwise.
    TabsViewController* sideMenu() const { return m_closing ? nullptr : m_sideMenu.data(); }
    SideMenuShade* blurView() const { return m_closing ? nullptr : m_blurView.data(); }
    bool isSideMenuOpen() const { return sideMenu() != nullptr; }
    // Opens the side menu over whichever page shows.
    PVButton* menuButton() const { return m_menuButton; }

    // What "OpenViewController" does, as PageRouting decides; none (no tab)
    // is ignored.
    void openViewController(std::optional<AppMainTab> tab);
    // Sends the pages of `tabs` back to the screen each opens on (a page
    // without screens of its own has nothing to do).
    void showFirstScreens(const QList<AppMainTab>& tabs);
    void openSideMenu();
    void closeSideMenu();

signals:
    // A page switch ended with `tab` on screen (also when it showed already).
    void pageShown(AppMainTab tab);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenuButton();
    void applyMenuButtonTheme();
    // Makes the page lay its content out below the menu button's strip;
    // `added` when the page has just come into its slot.
    void reserveMenuStrip(QWidget& page, bool added) const;
    // Keeps the stacking order: pages, the menu button, the shade, the menu.
    void restack();
    void showPage(AppMainTab tab);
    void finishFade();
    QRect menuFrame(qreal shown) const;

    NotificationCenter& m_center;
    Clock& m_clock;
    PVButton* m_menuButton = nullptr;
    std::array<QWidget*, AppMainTabCount> m_pages{};
    std::array<bool, AppMainTabCount> m_filled{};
    AppMainTab m_selected = AppMainTab::Dashboard;
    std::optional<AppMainTab> m_fadingTo;
    QPointer<QWidget> m_fadingFrom;
    ClockAnimation m_fade;
    QPointer<TabsViewController> m_sideMenu;
    QPointer<SideMenuShade> m_blurView;
    ClockAnimation m_slide;
    bool m_closing = false;
    NotificationCenter::Observation m_openObservation;
};
