#include "ProfileViewController.h"

#include "AccountAlerts.h"
#include "Alert.h"
#include "AssetCatalog.h"
#include "L10n.h"
#include "PVButton.h"
#include "ServiceWebHosts.h"
#include "Theme.h"
#include "ToastPresenter.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

QLabel* valueLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Texts from the back end are never markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

void setColor(QLabel* label, const char* colorName) {
    QPalette palette = label->palette();
    const QColor color = AssetCatalog::main().color(QString::fromLatin1(colorName));
    if (color.isValid())
        palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setProperty("colorName", QString::fromLatin1(colorName));
}

} // namespace

ProfileViewController::ProfileViewController(ProfileViewEnvironment environment,
                                             std::shared_ptr<AlertPresenting> alerts,
                                             std::optional<WebHostPolicy> hosts, QWidget* parent)
    : QWidget(parent), m_viewModel(environment), m_alerts(std::move(alerts)),
      m_hosts(hosts ? std::move(*hosts) : ServiceWebHosts::policy(environment.openUrl)),
      m_clock(environment.clock ? *environment.clock : Clock::defaultClock()),
      m_openAddonSheet(environment.openAddonSheet) {
    setObjectName(QStringLiteral("ProfileViewController"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    auto* heading = new QLabel(L10n::text("profile.title"), this);
    QFont font = heading->font();
    font.setPixelSize(22);
    font.setBold(true);
    heading->setFont(font);
    column->addWidget(heading);

    auto* form = new QFormLayout;
    m_email = valueLabel("email", this);
    form->addRow(L10n::text("profile.email"), m_email);
    auto* userRow = new QHBoxLayout;
    m_username = valueLabel("username", this);
    m_copy = new QPushButton(L10n::text("profile.copy"), this);
    m_copy->setObjectName(QStringLiteral("copyUsernameButton"));
    m_copy->setFlat(true);
    m_copied = new QLabel(L10n::text("profile.copied"), this);
    m_copied->setObjectName(QStringLiteral("usernameCopiedLabel"));
    userRow->addWidget(m_username);
    userRow->addWidget(m_copy);
    userRow->addWidget(m_copied);
    userRow->addStretch();
    form->addRow(L10n::text("profile.username"), userRow);
    m_type = valueLabel("subscriptionType", this);
    form->addRow(L10n::text("profile.subscription.type"), m_type);
    m_status = valueLabel("subscriptionStatus", this);
    form->addRow(L10n::text("profile.subscription.status"), m_status);
    m_lblExpire = new QLabel(this);
    m_lblExpire->setObjectName(QStringLiteral("lblExpire"));
    m_expiry = valueLabel("expiry", this);
    form->addRow(m_lblExpire, m_expiry);
    m_billing = valueLabel("billingCycle", this);
    form->addRow(L10n::text("profile.billing.cycle"), m_billing);
    column->addLayout(form);

    m_addonView = new QWidget(this);
    m_addonView->setObjectName(QStringLiteral("addonBottomView"));
    auto* addon = new QVBoxLayout(m_addonView);
    addon->setContentsMargins(0, 8, 0, 8);
    auto* addonCaption = new QLabel(L10n::text("profile.addon"), m_addonView);
    addonCaption->setObjectName(QStringLiteral("lblAddon"));
    m_addonTitle = valueLabel("lblAddonTitle", m_addonView);
    m_addonExpiry = valueLabel("lblAddonExpiry", m_addonView);
    addon->addWidget(addonCaption);
    addon->addWidget(m_addonTitle);
    addon->addWidget(m_addonExpiry);
    column->addWidget(m_addonView);

    m_loading = new QLabel(L10n::text("signin.loading"), this);
    m_loading->setObjectName(QStringLiteral("loadingProfile"));
    column->addWidget(m_loading);
    column->addStretch();

    auto* renew = new PVButton(L10n::text("profile.renew"), this);
    renew->setObjectName(QStringLiteral("renewButton"));
    // The kit's action button: a flat title alone did not read as a button.
    renew->setFilledActionStyle();
    m_renew = renew;
    m_portForwarding = new QPushButton(L10n::text("profile.addon.port.forwarding"), this);
    m_portForwarding->setObjectName(QStringLiteral("portForwardingButton"));
    m_switchUser = new QPushButton(L10n::text("profile.switch.account"), this);
    m_switchUser->setObjectName(QStringLiteral("switchUserButton"));
    m_logout = new QPushButton(L10n::text("profile.logout"), this);
    m_logout->setObjectName(QStringLiteral("logoutButton"));
    for (QPushButton* button : {static_cast<QPushButton*>(m_renew), m_portForwarding, m_switchUser, m_logout})
        column->addWidget(button);

    connect(&m_viewModel, &ProfileViewModel::changed, this, &ProfileViewController::update);
    connect(m_copy, &QPushButton::clicked, this, &ProfileViewController::copyUsername);
    connect(m_logout, &QPushButton::clicked, this, &ProfileViewController::logout);
    connect(m_switchUser, &QPushButton::clicked, &m_viewModel, &ProfileViewModel::switchUser);
    connect(m_renew, &QPushButton::clicked, &m_viewModel, &ProfileViewModel::renewNow);
    connect(m_portForwarding, &QPushButton::clicked, this, &ProfileViewController::buyPortForwarding);
    update();
}

void ProfileViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_viewModel.appear();
}

void ProfileViewController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The captions' colours are the appearance's: a new one takes them again.
    if (event->type() == QEvent::PaletteChange && m_switchUser)
        update();
}

void ProfileViewController::update() {
    const ProfileViewModel& vm = m_viewModel;
    m_email->setText(vm.email());
    m_username->setText(vm.username());
    m_type->setText(vm.subscriptionType());
    m_status->setText(vm.subscriptionStatus());
    m_billing->setText(vm.billingCycle());
    m_expiry->setText(vm.expiry());
    m_lblExpire->setText(vm.expiryCaption());
    setColor(m_lblExpire, vm.expired() ? "Error" : "TabText");
    setColor(m_expiry, vm.expired() ? "Error" : "HeadingText");
    m_copy->setVisible(vm.showCopyUsername());
    m_copied->setVisible(vm.showUsernameCopiedLabel());
    m_loading->setVisible(vm.loadingProfile());
    m_addonView->setVisible(vm.addon().shown);
    m_addonTitle->setText(vm.addon().title);
    m_addonExpiry->setText(vm.addon().expiryText);
    setColor(m_addonExpiry, vm.addon().expired ? "Error" : "TabText");
    m_switchUser->setVisible(vm.vpnAccountCount() > 1);
}

void ProfileViewController::copyUsername() {
    m_viewModel.copyUsername();
    ToastPresenter::showToast(window(), L10n::text("profile.username.copied.toast"), std::chrono::seconds(1), m_clock);
}

void ProfileViewController::logout() {
    Alert(m_alerts).show(AccountAlerts().logoutConfirmation());
}

void ProfileViewController::buyPortForwarding() {
    m_viewModel.trackAddonDetails();
    if (!m_openAddonSheet)
        return;
    const QPointer<ProfileViewController> page(this);
    m_addonSheet = m_openAddonSheet(m_viewModel.portForwardingDetailsURL(), this, m_hosts, [page](int code) {
        if (page)
            page->m_viewModel.addonSheetEnded(code);
    });
}
