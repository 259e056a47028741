// Fuzz target for the redirect that comes back from the browser after a
// sign-in page: whatever the page (or another program opening our URL
// scheme) hands over goes through OAuth2CodeGrant::handleRedirectURL while
// an attempt waits. The text "{state}" in the input is replaced with the
// attempt's real state, so that the checks past the state are reached too.
// A redirect accepted must carry the attempt's state and a non-empty code.
#include "OAuth2CodeGrant.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QUrlQuery>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kRedirectUri = QStringLiteral("com.volix.mac:/oauth2/callback");

OAuth2CodeGrant& grant() {
    static OAuth2CodeGrant instance(QVariantMap{
        {QStringLiteral("client_id"), QStringLiteral("fuzz")},
        {QStringLiteral("client_secret"), QString()},
        {QStringLiteral("token_uri"), QStringLiteral("https://signin.example.test/oauth2/token")},
        {QStringLiteral("redirect_uris"), QStringList{kRedirectUri}},
        {QStringLiteral("scope"), QStringLiteral("offline_access")},
        {QStringLiteral("use_pkce"), true},
        {QStringLiteral("authorize_uri"), QStringLiteral("https://signin.example.test/oauth2/authorize")},
    });
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses whether the input is a whole URL or the query
    // of a redirect to our own address.
    const bool wholeUrl = data[0] % 2 == 0;
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    const QUrl authorizeUrl = grant().requestAuthorizationCode([](const OAuth2Result<OAuth2AuthorizationCode>&) {});
    const QString state =
        QUrlQuery(authorizeUrl).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    text.replace(QStringLiteral("{state}"), state);

    QUrl redirect;
    if (wholeUrl) {
        redirect = QUrl(text);
    } else {
        redirect = QUrl(kRedirectUri);
        redirect.setQuery(text);
    }
    const OAuth2Result<OAuth2AuthorizationCode> result = grant().handleRedirectURL(redirect);
    if (result.isSuccess()) {
        const QUrlQuery query(redirect);
        if (query.allQueryItemValues(QStringLiteral("state"), QUrl::FullyDecoded) != QStringList{state} ||
            result.value().code.isEmpty()) {
            std::abort();
        }
    }
    grant().abortAuthorization();
    return 0;
}
