#pragma once

#include "ApiResult.h"
#include "AppManager.h"
#include "AuthObject.h"
#include "DomainFronting.h"
#include "HarborlineVPNKeys.h"
#include "Networking.h"
#include "NotificationCenter.h"
#include "ProfileResponseModel.h"
#include "UserDefaults.h"

#include <QList>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

// A back-end client of its own, pointed at one back end (the in-process
// fake or a running one) over HTTPS, for checks that go through the real
// request pipeline: in-memory settings, a token store of its own, the given
// keys, no analytics; error reports are kept for inspection. The keychain is
// the process's default backend: callers install an in-memory one.
//
// Each call sends one request and runs the event loop until it completes or
// the deadline passes (then it fails with TimedOut).
class ApiCheckSession {
public:
    struct Target {
        QUrl baseUrl; // "https://127.0.0.1:<port>": every host kind
        QSslConfiguration ssl;
    };

    // The code of the error a call gives when no completion arrived in time.
    static constexpr qint64 TimedOut = -1001;
    // The code of the error of a reply that arrived but cannot be used.
    static constexpr qint64 Unusable = -1002;

    ApiCheckSession(Target target, HarborlineVPNKeys keys,
                    std::chrono::milliseconds deadline = std::chrono::seconds(20));
    ~ApiCheckSession();
    ApiCheckSession(const ApiCheckSession&) = delete;
    ApiCheckSession& operator=(const ApiCheckSession&) = delete;

    Networking& networking() { return *m_networking; }
    AppManager& tokens() { return m_tokens; }
    // Every failure the client sent to error reporting.
    const QList<RequestError>& reports() const { return m_reports; }

    // The sign-in's code exchange: the encrypted pair of the reply,
    // decrypted, decoded and kept in the token store. `sealedPair`, when
    // given, receives the reply's cipher text (for redaction checks).
    ApiResult<AuthObject> exchangeAuthorizationCode(const QString& code, QString* sealedPair = nullptr);
    // The signed-in customer's profile.
    ApiResult<ProfileResponseModel> fetchProfile();
    // The password of one of the customer's VPN accounts, decrypted;
    // `cipherText`, when given, receives the reply's cipher text.
    ApiResult<QString> fetchVpnPassword(const QString& vpnUsername, QString* cipherText = nullptr);

    template <typename T> ApiResult<T> get(Endpoint endpoint, std::optional<Networking::Parameters> parameters) {
        std::optional<ApiResult<T>> result;
        m_networking->get<T>(endpoint, std::move(parameters), [&result](const ApiResult<T>& r) { result = r; });
        return waitFor(result);
    }

    template <typename T> ApiResult<T> post(Endpoint endpoint, std::optional<Networking::Parameters> parameters) {
        std::optional<ApiResult<T>> result;
        m_networking->post<T>(endpoint, std::move(parameters), [&result](const ApiResult<T>& r) { result = r; });
        return waitFor(result);
    }

    static RequestError error(qint64 code, const QString& description);

private:
    template <typename T> ApiResult<T> waitFor(std::optional<ApiResult<T>>& result) {
        if (!waitForCompletion([&result] { return result.has_value(); }))
            return ApiResult<T>::failure(error(TimedOut, QStringLiteral("no reply before the deadline")));
        return *result;
    }
    bool waitForCompletion(const std::function<bool()>& done) const;

    std::chrono::milliseconds m_deadline;
    HarborlineVPNKeys m_keys;
    UserDefaults m_defaults;
    AppManager m_tokens;
    DomainFronting m_domainFronting;
    NotificationCenter m_center;
    QTemporaryDir m_downloads;
    QList<RequestError> m_reports;
    std::unique_ptr<Networking> m_networking;
};
