#include "DashboardViewController.h"

#include "AssetCatalog.h"
#include "EmptyPage.h"
#include "L10n.h"
#include "PageRouting.h"
#include "PageWithSubPages.h"
#include "PVButton.h"
#include "ShellImages.h"
#include "TabAppearance.h"
#include "Theme.h"
#include "ScreenNotificationNames.h"
#include "ShellNavigation.h"
#include "ShellWindowLogging.h"
#include "SideMenuShade.h"
#include "TabButton.h"
#include "TabsViewController.h"
#include "WidgetOpacity.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QResizeEvent>

DashboardViewController::DashboardViewController(const ShellPages& pages, QWidget* parent, NotificationCenter& center,
                                                 Clock& clock)
    : QWidget(parent), m_center(center), m_clock(clock), m_fade(clock), m_slide(clock) {
    setObjectName(QStringLiteral("dashboardViewController"));
    buildMenuButton();
    for (int raw = 0; raw < AppMainTabCount; ++raw)
        setPage(AppMainTab(raw), pages.makeTabPage(AppMainTab(raw)));
    // Observed once for the container's lifetime: appearing again must not
    // add a second observer (each would run the switch once more).
    m_openObservation = m_center.addObserver(QString::fromLatin1(ScreenNotificationNames::OpenViewController),
                                             [this](const Notification& n) { openViewController(ShellNavigation::tabOf(n)); });
}

DashboardViewController::~DashboardViewController() {
    m_openObservation.reset();
    m_fade.stop();
    m_slide.stop();
}

void DashboardViewController::buildMenuButton() {
    m_menuButton = new PVButton(this);
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    const QString name = L10n::text(TabAppearance::titleKey(AppMainTab::Tabs));
    m_menuButton->setToolTip(name);
    m_menuButton->setAccessibleName(name);
    m_menuButton->setFixedSize(32, 32);
    m_menuButton->move(12, (MenuStripHeight - 32) / 2 + 2);
    m_menuButton->setPointingHandCursor(true);
    // As every screen asks for the menu: through the tab bar.
    connect(m_menuButton, &QPushButton::clicked, this, [this] { ShellNavigation::show(AppMainTab::Tabs, m_center); });
    applyMenuButtonTheme();
}

void DashboardViewController::applyMenuButtonTheme() {
    const QColor text =
        AssetCatalog::main().color(QStringLiteral("ShellPageText"), Theme::isDark(palette()));
    m_menuButton->setImage(ShellImages::tinted(QString::fromLatin1(TabAppearance::iconName(AppMainTab::Tabs)), text));
}

void DashboardViewController::reserveMenuStrip(QWidget& page, bool added) const {
    // A frame (a stacked or scrolling page) takes its contents margins from
    // its frame rectangle, which its style may set again at any time: move
    // that rectangle down instead.
    if (auto* frame = qobject_cast<QFrame*>(&page)) {
        frame->setFrameRect(QRect(0, MenuStripHeight, width(), height() - MenuStripHeight));
        return;
    }
    if (!added)
        return;
    QMargins margins = page.contentsMargins();
    margins.setTop(margins.top() + MenuStripHeight);
    page.setContentsMargins(margins);
}

void DashboardViewController::restack() {
    m_menuButton->raise();
    if (m_blurView)
        m_blurView->raise();
    if (m_sideMenu)
        m_sideMenu->raise();
}

void DashboardViewController::setPage(AppMainTab tab, QWidget* page) {
    const auto index = std::size_t(rawValue(tab));
    const bool filled = page != nullptr;
    if (!page)
        page = new EmptyPage(tab, nullptr, m_center);
    QWidget* old = m_pages[index];
    if (old == page)
        return;
    if (old && m_fade.isRunning() && (old == m_fadingFrom || (m_fadingTo && *m_fadingTo == tab)))
        finishFade();
    page->setParent(this);
    page->setGeometry(rect());
    reserveMenuStrip(*page, true);
    page->setVisible(tab == m_selected);
    m_pages[index] = page;
    m_filled[index] = filled;
    restack();
    delete old;
}

void DashboardViewController::openViewController(std::optional<AppMainTab> tab) {
    if (!tab) {
        qCDebug(lcShellWindow) << "a page request without a tab is ignored";
        return;
    }
    const PageRouting::Decision decision =
        PageRouting::request(*tab, m_fadingTo.value_or(m_selected), isSideMenuOpen());
    if (decision.openSideMenu)
        openSideMenu();
    if (decision.closeSideMenu)
        closeSideMenu();
    showFirstScreens(decision.firstScreens);
    if (decision.page)
        showPage(*decision.page);
}

void DashboardViewController::showFirstScreens(const QList<AppMainTab>& tabs) {
    for (AppMainTab tab : tabs) {
        if (auto* layered = dynamic_cast<PageWithSubPages*>(page(tab)))
            layered->showFirstScreen();
    }
}

void DashboardViewController::showPage(AppMainTab tab) {
    if (m_fade.isRunning())
        finishFade();
    QWidget* from = page(m_selected);
    QWidget* to = page(tab);
    m_fadingFrom = from;
    m_fadingTo = tab;
    to->setGeometry(rect());
    to->show();
    to->raise();
    restack();
    if (from != to)
        WidgetOpacity::set(*to, 0.0);
    m_fade.start(
        CrossFadeDuration, QEasingCurve::InOutQuad,
        [this, from, to](qreal progress) {
            if (from != to)
                WidgetOpacity::set(*to, progress);
        },
        [this] { finishFade(); });
}

void DashboardViewController::finishFade() {
    m_fade.stop();
    if (!m_fadingTo)
        return;
    const AppMainTab tab = *std::exchange(m_fadingTo, std::nullopt);
    QWidget* to = page(tab);
    to->setGraphicsEffect(nullptr);
    for (QWidget* other : m_pages) {
        if (other != to)
            other->hide();
    }
    m_selected = tab;
    m_fadingFrom = nullptr;
    emit pageShown(tab);
}

QRect DashboardViewController::menuFrame(qreal shown) const {
    const int width = int(qRound(this->width() * SideMenuWidthRatio));
    return QRect(int(qRound(-width * (1.0 - shown))), 0, width, height());
}

void DashboardViewController::openSideMenu() {
    if (m_sideMenu && !m_closing)
        return;
    if (m_sideMenu) {
        // Re-opened while sliding out: drop the old one at once.
        m_slide.stop();
        delete m_blurView;
        delete m_sideMenu;
    }
    m_closing = false;
    m_blurView = new SideMenuShade(page(m_selected), this);
    m_blurView->setGeometry(rect());
    WidgetOpacity::set(*m_blurView, 0.0);
    connect(m_blurView, &SideMenuShade::clicked, this, &DashboardViewController::closeSideMenu);
    m_blurView->show();
    m_blurView->raise();

    m_sideMenu = new TabsViewController(new TabBarModel(TabBarModel::Role::SideMenu, UserDefaults::standard(), m_center),
                                        this);
    m_sideMenu->setObjectName(QStringLiteral("sideMenu"));
    m_sideMenu->model()->markSelected(m_selected);
    m_sideMenu->setGeometry(menuFrame(0.0));
    m_sideMenu->show();
    m_sideMenu->raise();
    // The focus moves as the program moves it: the ring shows when the
    // keyboard opened the menu, not after a click.
    if (QWidget* entry = m_sideMenu->entryToFocus())
        entry->setFocus(Qt::OtherFocusReason);

    m_slide.start(SideMenuDuration, QEasingCurve::OutCubic, [this](qreal progress) {
        if (m_sideMenu)
            m_sideMenu->setGeometry(menuFrame(progress));
        if (m_blurView)
            WidgetOpacity::set(*m_blurView, ShadeOpacity * progress);
    });
}

void DashboardViewController::closeSideMenu() {
    if (!m_sideMenu || m_closing)
        return;
    m_closing = true;
    // Not to the page beneath, nor nowhere once the menu goes.
    if (m_sideMenu->isAncestorOf(QApplication::focusWidget()))
        m_menuButton->setFocus(Qt::OtherFocusReason);
    const qreal startShown = m_sideMenu->width() > 0 ? 1.0 + qreal(m_sideMenu->x()) / m_sideMenu->width() : 1.0;
    const qreal startOpacity = m_blurView ? WidgetOpacity::of(*m_blurView) : 0.0;
    m_slide.start(
        SideMenuDuration, QEasingCurve::InCubic,
        [this, startShown, startOpacity](qreal progress) {
            if (m_sideMenu)
                m_sideMenu->setGeometry(menuFrame(startShown * (1.0 - progress)));
            if (m_blurView)
                WidgetOpacity::set(*m_blurView, startOpacity * (1.0 - progress));
        },
        [this] {
            delete m_blurView;
            delete m_sideMenu;
            m_closing = false;
        });
}

void DashboardViewController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyMenuButtonTheme();
}

void DashboardViewController::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && isSideMenuOpen()) {
        closeSideMenu();
        m_menuButton->setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DashboardViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* p : m_pages) {
        p->setGeometry(rect());
        reserveMenuStrip(*p, false);
    }
    if (m_blurView)
        m_blurView->setGeometry(rect());
    if (m_sideMenu && !m_slide.isRunning())
        m_sideMenu->setGeometry(menuFrame(1.0));
}
