#pragma once

#include "ManualClock.h"
#include "MemoryKeychainBackend.h"
#include "OAuth2CodeGrant.h"
#include "TestServer.h"

#include <QNetworkAccessManager>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A grant over the local test server's token endpoint, an in-memory keychain
// and a hand-driven clock.
class GrantFixture : public ::testing::Test {
protected:
    static constexpr const char* RedirectUri = "b2bvolix://signin.example.test/callback";

    void SetUp() override;
    void TearDown() override;

    // The settings of a sign-in screen's grant, with `overrides` on top.
    QVariantMap settings(const QVariantMap& overrides = {}) const;
    std::unique_ptr<OAuth2CodeGrant> makeGrant(const QVariantMap& overrides = {});

    // The query item of the URL, fully decoded; none when absent.
    static std::optional<QString> item(const QUrl& url, const QString& name);
    // The redirect the sign-in page would send for `authorizeUrl`: the
    // attempt's redirect URI with `query` (use "{state}" for its state).
    static QUrl redirectFor(const QUrl& authorizeUrl, const QString& query);

    // Answers the token endpoint with `status` and JSON `body`.
    void answerTokenRequests(int status, const QByteArray& body);
    QUrlQuery lastTokenForm() const;

    std::unique_ptr<TestServer> server;
    std::shared_ptr<QNetworkAccessManager> network;
    std::shared_ptr<MemoryKeychainBackend> keychain;
    ManualClock clock;
};
