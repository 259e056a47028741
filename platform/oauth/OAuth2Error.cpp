#include "OAuth2Error.h"

namespace {

QString defaultDescription(OAuth2Error::Kind kind) {
    using K = OAuth2Error::Kind;
    switch (kind) {
    case K::Cancelled:
        return QStringLiteral("The sign-in was cancelled.");
    case K::NotAuthorizing:
        return QStringLiteral("No sign-in is waiting for this answer.");
    case K::InvalidRedirectURI:
        return QStringLiteral("The sign-in answer went to an address this application did not ask for.");
    case K::InvalidState:
        return QStringLiteral("The sign-in answer does not belong to this sign-in.");
    case K::MissingCode:
        return QStringLiteral("The sign-in answer holds no authorization code.");
    case K::AuthorizationRejected:
        return QStringLiteral("The sign-in service refused the sign-in.");
    case K::NoAuthorizer:
        return QStringLiteral("Signing in again is needed, but no sign-in page can be shown.");
    case K::NoRefreshToken:
        return QStringLiteral("There is no sign-in to renew.");
    case K::TokenRequestFailed:
        return QStringLiteral("The sign-in service could not be reached.");
    case K::TokenRequestRejected:
        return QStringLiteral("The sign-in service refused the token request.");
    case K::InvalidTokenResponse:
        return QStringLiteral("The sign-in service's answer could not be read.");
    }
    return {};
}

} // namespace

OAuth2Error::OAuth2Error(Kind kind, QString description, QString serverError, int httpStatus)
    : m_kind(kind), m_description(description.isEmpty() ? defaultDescription(kind) : std::move(description)),
      m_serverError(std::move(serverError)), m_httpStatus(httpStatus) {}

QString kindName(OAuth2Error::Kind kind) {
    using K = OAuth2Error::Kind;
    switch (kind) {
    case K::Cancelled:
        return QStringLiteral("Cancelled");
    case K::NotAuthorizing:
        return QStringLiteral("NotAuthorizing");
    case K::InvalidRedirectURI:
        return QStringLiteral("InvalidRedirectURI");
    case K::InvalidState:
        return QStringLiteral("InvalidState");
    case K::MissingCode:
        return QStringLiteral("MissingCode");
    case K::AuthorizationRejected:
        return QStringLiteral("AuthorizationRejected");
    case K::NoAuthorizer:
        return QStringLiteral("NoAuthorizer");
    case K::NoRefreshToken:
        return QStringLiteral("NoRefreshToken");
    case K::TokenRequestFailed:
        return QStringLiteral("TokenRequestFailed");
    case K::TokenRequestRejected:
        return QStringLiteral("TokenRequestRejected");
    case K::InvalidTokenResponse:
        return QStringLiteral("InvalidTokenResponse");
    }
    return {};
}
