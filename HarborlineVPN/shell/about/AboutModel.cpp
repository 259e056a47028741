#include "AboutModel.h"

#include <AlertEnvironment.h>
#include <AppLinks.h>
#include <BundleInfo.h>
#include <L10n.h>
#include <ShellNavigation.h>
#include <WebLinkHosts.h>


AboutModel::Environment AboutModel::Environment::makeDefault(std::shared_ptr<AlertPresenting> alerts) {
    Environment env;
    env.shortVersion = BundleInfo::main().value(QString::fromLatin1(BundleInfo::ShortVersionKey));
    env.website = WebLinks::Hosts::fromBundle().website;
    env.openUrl = [](const QUrl& url) { AlertEnvironment::shared().open(url); };
    env.updateCheck = ManualUpdateCheck::Environment::makeDefault(std::move(alerts));
    return env;
}

AboutModel::AboutModel(Environment environment, QObject* parent)
    : QObject(parent), m_env(std::move(environment)) {}

QString AboutModel::versionText() const {
    return L10n::format("about.version %@", {m_env.shortVersion});
}

QUrl AboutModel::readMoreUrl() const {
    QUrl url(m_env.website);
    url.setPath(QStringLiteral("/about-us/"));
    return appendingAppQueryItems(url);
}

void AboutModel::back() {
    ShellNavigation::show(AppMainTab::Dashboard,
                          m_env.center ? *m_env.center : NotificationCenter::defaultCenter());
}

void AboutModel::readMore() {
    if (m_env.openUrl)
        m_env.openUrl(readMoreUrl());
}

void AboutModel::checkForUpdate() {
    ManualUpdateCheck(m_env.updateCheck).run();
}
