#include "AppLinks.h"
#include "AppQueryItems.h"
#include "BundleInfo.h"
#include "Keychain.h"
#include "MemoryKeychainBackend.h"
#include "UserDefaults.h"
#include "WebLinkQueryItems.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct StoredSettings : testing::Test {
    StoredSettings() {
        Keychain::setDefaultBackend(std::make_shared<MemoryKeychainBackend>());
        UserDefaults::setStandard(defaults);
    }
    ~StoredSettings() override {
        AppQueryItems::setProvider({});
        UserDefaults::setStandard(nullptr);
        Keychain::setDefaultBackend(nullptr);
    }
    std::shared_ptr<UserDefaults> defaults = std::make_shared<UserDefaults>();
};

QString item(const QUrl& url, const QString& name) {
    return QUrlQuery(url).queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace

TEST_F(StoredSettings, LinksCarryTheRunningVersionAndTheStoredLanguage) {
    defaults->setString(QStringLiteral("AppPreference.preferredLanguageCode"), QStringLiteral("de"));
    const QUrl url = appendingAppQueryItems(QUrl(QStringLiteral("https://www.harborlinevpn.com/")));
    EXPECT_EQ(item(url, QStringLiteral("locale")), QStringLiteral("de"));
    EXPECT_EQ(item(url, QStringLiteral("version")), WebLinkQueryItems::appVersion(BundleInfo::main()));
    EXPECT_EQ(item(url, QStringLiteral("theme")), QStringLiteral("light"));

    defaults->setString(QStringLiteral("AppPreference.preferredLanguageCode"), QStringLiteral("fr"));
    EXPECT_EQ(item(appendingAppQueryItems(url), QStringLiteral("locale")), QStringLiteral("de"))
        << "the first of two locale items stays";
    EXPECT_EQ(QUrlQuery(appendingAppQueryItems(url)).allQueryItemValues(QStringLiteral("locale")),
              (QStringList{QStringLiteral("de"), QStringLiteral("fr")}));
}

TEST_F(StoredSettings, InstallingLetsTheStoresDecorateTheirLinks) {
    const QUrl plain(QStringLiteral("https://members.example.com/"));
    EXPECT_EQ(AppQueryItems::appendedTo(plain), plain);
    installAppQueryItems();
    EXPECT_EQ(item(AppQueryItems::appendedTo(plain), QStringLiteral("utm_medium")), QStringLiteral("apps"));
}
