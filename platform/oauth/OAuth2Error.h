#pragma once

#include <QString>

// Why a grant operation failed. The kind is what callers branch on; code()
// is the kind's number, for analytics. Descriptions never hold a token, a
// code or a state value.
class OAuth2Error {
public:
    enum class Kind {
        // The attempt was given up: aborted, replaced by a newer one, or the
        // grant went away.
        Cancelled,
        // A redirect arrived while no authorization was waiting for one.
        NotAuthorizing,
        // The redirect does not go to the attempt's redirect URI.
        InvalidRedirectURI,
        // The redirect's "state" is missing, repeated or not this attempt's.
        InvalidState,
        // The redirect carries no usable "code".
        MissingCode,
        // The sign-in service answered with an "error" parameter.
        AuthorizationRejected,
        // Sign-in is needed but nobody shows the authorize page.
        NoAuthorizer,
        // A refresh was asked for, but the grant holds no refresh token.
        NoRefreshToken,
        // The token endpoint could not be reached or answered with a status
        // and no OAuth error.
        TokenRequestFailed,
        // The token endpoint answered with an OAuth error ("invalid_grant", ...).
        TokenRequestRejected,
        // The token endpoint's answer holds no usable access token.
        InvalidTokenResponse,
    };

    explicit OAuth2Error(Kind kind, QString description = {}, QString serverError = {}, int httpStatus = 0);

    Kind kind() const { return m_kind; }
    int code() const { return static_cast<int>(m_kind); }
    // What went wrong, for the user or an analytics reason.
    const QString& description() const { return m_description; }
    // The "error" value the server sent ("access_denied", "invalid_grant"),
    // empty when there was none.
    const QString& serverError() const { return m_serverError; }
    // The token endpoint's HTTP status; 0 when there was no response.
    int httpStatus() const { return m_httpStatus; }

    bool operator==(const OAuth2Error&) const = default;

private:
    Kind m_kind;
    QString m_description;
    QString m_serverError;
    int m_httpStatus = 0;
};

// The kind's name ("InvalidState"), for logs and test output.
QString kindName(OAuth2Error::Kind kind);
