#include "TroubleshootViewModel.h"

#include <AlertAddresses.h>
#include <AlertEnvironment.h>
#include <AppLinks.h>
#include <ServiceWebHosts.h>
#include <ShellNavigation.h>

#include <QRegularExpression>

namespace {

TroubleshootModel makeModel(const TroubleshootEnvironment& environment) {
    return environment.makeModel ? environment.makeModel() : TroubleshootModel::makeDefault();
}

} // namespace

TroubleshootViewModel::TroubleshootViewModel(TroubleshootEnvironment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_center(m_environment.center ? *m_environment.center : NotificationCenter::defaultCenter()),
      m_hosts(m_environment.articleHosts ? *m_environment.articleHosts : ServiceWebHosts::policy()),
      m_model(makeModel(m_environment)) {}

void TroubleshootViewModel::requestTroubleshoot(std::optional<QVariantMap> utcProperties,
                                                std::optional<AppError> error) {
    m_utcProperties = std::move(utcProperties);
    m_error = std::move(error);
    detectSupportArticleURL();
    emit changed();
}

std::optional<QUrl> TroubleshootViewModel::articleLink(const QString& text, const WebHostPolicy& hosts) {
    static const QRegularExpression wholeLink(QStringLiteral("\\Ahttps://[^\\s]+\\z"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (!wholeLink.match(text).hasMatch())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !hosts.allows(url))
        return std::nullopt;
    return url;
}

void TroubleshootViewModel::detectSupportArticleURL() {
    if (!m_error)
        return;
    if (const auto link = articleLink(m_error->url, m_hosts))
        m_supportArticleURL = *link;
}

void TroubleshootViewModel::appear() {
    const std::optional<QString> connectionId = m_model.onGoingConnectionId();
    // Two absent ids count as the same attempt.
    if (connectionId == m_shownForConnectionId)
        return;
    m_shownForConnectionId = connectionId;
    check();
}

void TroubleshootViewModel::check() {
    m_card.reset();
    m_model.utcProperties = m_utcProperties;
    m_loading = true;
    emit changed();
    std::weak_ptr<bool> alive = m_alive;
    m_model.verifyCredentials([this, alive](TroubleshootModel::UserStatus status) {
        if (alive.expired())
            return;
        m_loading = false;
        show(status);
    });
}

void TroubleshootViewModel::show(TroubleshootModel::UserStatus status) {
    const bool dedicated = status == TroubleshootModel::UserStatus::Valid && m_model.lastConnectionWasDedicatedIp();
    m_card = TroubleshootCard::forOutcome(status, dedicated, m_model.automaticProtocol(),
                                          m_supportArticleURL.has_value());
    emit changed();
    if (m_card->result)
        m_model.trackResult(*m_card->result);
}

void TroubleshootViewModel::perform(Action action) {
    using Solution = TroubleshootModel::Solution;
    switch (action) {
    case Action::None:
        return;
    case Action::RenewNow:
        m_model.trackSolution(Solution::Renew);
        open(m_model.renewURL());
        return;
    case Action::LiveChat:
        m_model.trackSolution(Solution::ContactLivechat);
        open(appendingAppQueryItems(QUrl(AlertAddresses::websiteHome())));
        dismiss();
        return;
    case Action::ContactSupport:
        m_model.trackSolution(Solution::ContactSupport);
        open(appendingAppQueryItems(QUrl(AlertAddresses::websiteHome())));
        return;
    case Action::Logout:
        m_model.trackSolution(Solution::Logout);
        if (m_environment.logOut)
            m_environment.logOut();
        else
            AlertEnvironment::shared().signOut();
        return;
    case Action::SwitchLocation:
        m_model.trackSolution(Solution::SwitchLocation);
        ShellNavigation::show(AppMainTab::Locations, m_center);
        dismiss();
        return;
    case Action::ReadArticle:
        if (!m_supportArticleURL)
            return;
        m_model.trackSolution(Solution::ContactSupport);
        open(*m_supportArticleURL);
        dismiss();
        return;
    case Action::OpenPreferences:
        m_model.trackSolution(Solution::SwitchProtocol);
        ShellNavigation::showPreferences(PreferencesPane::Protocols, m_center);
        dismiss();
        return;
    case Action::Cancel:
        m_model.trackSolution(Solution::Cancel);
        dismiss();
        return;
    case Action::Retry:
        check();
        return;
    }
}

void TroubleshootViewModel::dismiss() {
    m_center.post(QString::fromLatin1(ScreenNotificationNames::DismissTroubleshootForUTC));
}

void TroubleshootViewModel::open(const QUrl& url) const {
    if (m_environment.openUrl)
        m_environment.openUrl(url);
    else
        AlertEnvironment::shared().open(url);
}
