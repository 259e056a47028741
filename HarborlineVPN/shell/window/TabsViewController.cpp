#include "TabsViewController.h"

#include "AssetCatalog.h"
#include "L10n.h"
#include "ShellImages.h"
#include "TabAppearance.h"
#include "TabButton.h"
#include "Theme.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QList>
#include <QVBoxLayout>

namespace {

constexpr int RowHeight = 40;
constexpr int RowSpacing = 4;

// The order of the rows; the menu button sits in the header.
constexpr AppMainTab RowOrder[] = {
    AppMainTab::Dashboard, AppMainTab::Locations, AppMainTab::Dedicated,
    AppMainTab::Support1,  AppMainTab::Profile,   AppMainTab::ReferFriend,
    AppMainTab::SetupOtherDevices, AppMainTab::Prefences, AppMainTab::About,
};

QColor named(const char* name, bool dark) {
    return AssetCatalog::main().color(QString::fromLatin1(name), dark);
}

} // namespace

TabsViewController::TabsViewController(TabBarModel* model, QWidget* parent) : QWidget(parent), m_model(model) {
    if (!m_model->parent())
        m_model->setParent(this);
    build();
}

TabsViewController::TabsViewController(TabBarModel::Role role, QWidget* parent)
    : TabsViewController(new TabBarModel(role), parent) {}

void TabsViewController::build() {
    setObjectName(QStringLiteral("tabsViewController"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 16);
    layout->setSpacing(RowSpacing);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(4, 4, 0, 12);
    header->setSpacing(8);
    m_logo = new QLabel(this);
    m_logo->setPixmap(QPixmap::fromImage(ShellImages::image(QStringLiteral("Logo_doc"))).scaled(
        56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_logo->setFixedSize(28, 28);
    m_logo->setScaledContents(true);
    m_productTitle = new QLabel(QStringLiteral("HarborlineVPN"), this);
    QFont productFont = m_productTitle->font();
    productFont.setPixelSize(16);
    productFont.setWeight(QFont::DemiBold);
    m_productTitle->setFont(productFont);
    header->addWidget(m_logo);
    header->addWidget(m_productTitle, 1);
    layout->addLayout(header);

    for (int raw = 0; raw < AppMainTabCount; ++raw) {
        const AppMainTab tab = AppMainTab(raw);
        const QString title = L10n::text(TabAppearance::titleKey(tab));
        auto* button = new TabButton(title, this);
        button->setObjectName(QStringLiteral("tab") + appMainTabName(tab));
        // Named as it reads: a title such as "Help & Support" is no mnemonic.
        button->setAccessibleName(title);
        button->setProperty("tag", raw);
        button->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        button->setFixedHeight(RowHeight);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, raw] { m_model->selectTag(raw); });
        m_buttons[std::size_t(raw)] = button;
    }
    for (AppMainTab tab : RowOrder) {
        layout->addWidget(button(tab));
        if (tab == AppMainTab::Dedicated) {
            m_dedicatedBottom = new QWidget(this);
            m_dedicatedBottom->setFixedHeight(0);
            layout->addWidget(m_dedicatedBottom);
        }
    }
    // The menu button opens the side menu from the embedded bar; the side
    // menu itself is that menu.
    TabButton* menu = button(AppMainTab::Tabs);
    header->addWidget(menu);
    menu->setText(QString());
    menu->setToolTip(L10n::text(TabAppearance::titleKey(AppMainTab::Tabs)));
    menu->setFixedSize(RowHeight, RowHeight);
    menu->setAlignment(Qt::AlignCenter);
    menu->setVisible(m_model->role() == TabBarModel::Role::Embedded);

    m_addonRow = new QWidget(this);
    m_addonRow->setObjectName(QStringLiteral("lockwrenAddon"));
    m_addonRow->setFixedHeight(RowHeight);
    auto* addon = new QHBoxLayout(m_addonRow);
    addon->setContentsMargins(6, 0, 10, 0);
    addon->setSpacing(6);
    m_addonIcon = new QLabel(m_addonRow);
    m_addonIcon->setFixedSize(20, 20);
    m_addonIcon->setScaledContents(true);
    m_addonTitle = new QLabel(L10n::text("tab.lockwren.addon"), m_addonRow);
    m_addonLock = new QLabel(m_addonRow);
    m_addonLock->setFixedSize(16, 16);
    m_addonLock->setScaledContents(true);
    m_addonLock->setToolTip(L10n::text("tab.lockwren.addon.locked"));
    addon->addWidget(m_addonIcon);
    addon->addWidget(m_addonTitle, 1);
    addon->addWidget(m_addonLock);
    layout->addWidget(m_addonRow);
    layout->addStretch(1);

    connect(m_model, &TabBarModel::selectedTagChanged, this, &TabsViewController::showSelection);
    connect(m_model, &TabBarModel::addonChanged, this, &TabsViewController::showAddon);
    connect(m_model, &TabBarModel::dedicatedRowChanged, this, &TabsViewController::showDedicatedRow);
    connect(m_model, &TabBarModel::unreadCountChanged, this,
            [this](int count) { button(AppMainTab::Dashboard)->setCount(count); });

    applyTheme();
    showSelection(m_model->selectedTag());
    showAddon();
    showDedicatedRow(m_model->dedicatedRowShown());
    button(AppMainTab::Dashboard)->setCount(m_model->unreadCount());
}

TabButton* TabsViewController::currentlySelectedTab() const {
    const auto tab = m_model->selectedTab();
    return tab ? button(*tab) : nullptr;
}

QList<TabButton*> TabsViewController::reachableEntries() const {
    QList<TabButton*> entries;
    for (AppMainTab tab : RowOrder) {
        TabButton* entry = button(tab);
        if (entry->isVisibleTo(this) && entry->isEnabled() && (entry->focusPolicy() & Qt::TabFocus))
            entries.append(entry);
    }
    return entries;
}

TabButton* TabsViewController::entryToFocus() const {
    const QList<TabButton*> entries = reachableEntries();
    TabButton* selected = currentlySelectedTab();
    if (selected && entries.contains(selected))
        return selected;
    return entries.value(0);
}

bool TabsViewController::focusNextPrevChild(bool next) {
    if (m_model->role() != TabBarModel::Role::SideMenu)
        return QWidget::focusNextPrevChild(next);
    const QList<TabButton*> entries = reachableEntries();
    if (entries.isEmpty())
        return false;
    const auto focused = entries.indexOf(qobject_cast<TabButton*>(QApplication::focusWidget()));
    qsizetype to = 0;
    if (focused < 0)
        to = next ? 0 : entries.size() - 1;
    else
        to = (focused + (next ? 1 : entries.size() - 1)) % entries.size();
    entries.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TabsViewController::showSelection(int tag) {
    for (int raw = 0; raw < AppMainTabCount; ++raw)
        m_buttons[std::size_t(raw)]->setSelected(raw == tag);
}

void TabsViewController::showAddon() {
    m_addonRow->setVisible(!m_model->hideLockwrenAddon());
    m_addonLock->setVisible(m_model->isLockwrenLocked());
}

void TabsViewController::showDedicatedRow(bool shown) {
    TabButton* dedicated = button(AppMainTab::Dedicated);
    dedicated->setVisible(shown);
    dedicated->setFixedHeight(shown ? TabBarModel::DedicatedRowHeight : 0);
    m_dedicatedBottom->setFixedHeight(shown ? TabBarModel::DedicatedRowBottom : 0);
}

void TabsViewController::applyTheme() {
    const bool dark = Theme::isDark(palette());
    const QColor title = named("TabText", dark);
    const QColor selectedTitle = named("ShellTabBarSelectedTitle", dark);
    const QColor selectedBackground = named("ShellTabBarSelectedBackground", dark);
    for (int raw = 0; raw < AppMainTabCount; ++raw) {
        TabButton* tab = m_buttons[std::size_t(raw)];
        const QString icon = QString::fromLatin1(TabAppearance::iconName(AppMainTab(raw)));
        tab->setTitleColor(title);
        tab->setSelectedTitleColor(selectedTitle);
        tab->setBackgroundColor(Qt::transparent);
        tab->setSelectedBackgroundColor(selectedBackground);
        tab->setLeadingImage(ShellImages::tinted(icon, title));
        tab->setSelectedLeadingImage(ShellImages::tinted(icon, selectedTitle));
        tab->setSelected(tab->selected()); // takes the new colours
    }
    const QColor text = named("ShellPageText", dark);
    for (QLabel* label : {m_productTitle, m_addonTitle}) {
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, label == m_addonTitle ? title : text);
        label->setPalette(labelPalette);
    }
    m_addonIcon->setPixmap(QPixmap::fromImage(ShellImages::tinted(QStringLiteral("TabLockwren"), title)));
    m_addonLock->setPixmap(QPixmap::fromImage(ShellImages::tinted(QStringLiteral("TabLock"), title)));
    update();
}

void TabsViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_model->refresh();
}

void TabsViewController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
}

void TabsViewController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), named("ShellTabBarBackground", Theme::isDark(palette())));
}
