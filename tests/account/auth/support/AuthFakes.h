#pragma once

// Recording stand-ins for what the sign-in roads report to and ask of the
// world, all writing into one trace so that tests can check their order.
#include <SignInAlerts.h>
#include <ErrorSending.h>
#include <EventTracking.h>
#include <KeelManagerProtocol.h>
#include <KeychainBackend.h>
#include <NotificationCenter.h>

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What happened, in order: "keychain <key>", "credential <user>",
// "notification <name>", "alert <name>", ...
class Trace {
public:
    void add(const QString& entry);
    QStringList entries() const;
    // The entries that start with one of `prefixes`, in order.
    QStringList filtered(const QStringList& prefixes) const;
    void clear();

private:
    mutable QMutex m_mutex;
    QStringList m_entries;
};

// A keychain whose items can be listed; writes go to the trace.
class RecordingKeychainBackend final : public KeychainBackend {
public:
    explicit RecordingKeychainBackend(std::shared_ptr<Trace> trace) : m_trace(std::move(trace)) {}

    std::optional<QByteArray> read(const QString& key) override;
    bool write(const QString& key, const QByteArray& secret) override;
    bool remove(const QString& key) override;
    bool isPersistent() const override { return false; }

    QStringList keys() const;
    // Every stored secret, for checks that no value survives a sign-out.
    QList<QByteArray> values() const;

private:
    std::shared_ptr<Trace> m_trace;
    mutable QMutex m_mutex;
    QHash<QString, QByteArray> m_items;
};

// Analytics events as the library would have sent them.
class RecordingEventTracking final : public EventTracking {
public:
    struct Event {
        QString name;
        QVariantMap properties;
    };
    struct Identity {
        QString distinctId;
        QVariantMap superProperties;
    };

    void setUseIPAddressForGeoLocation(bool) override {}
    void time(const QString&) override {}
    void track(const QString& event, const std::optional<QVariantMap>& properties) override;
    void identify(const QString& distinctId, bool usePeople, std::function<void()> completion) override;
    void registerSuperProperties(const QVariantMap& properties) override;
    void clearSuperProperties() override {}
    void reset(std::function<void()> completion) override;

    QStringList names() const;
    int count(const QString& name) const;
    // The properties of the last event of that name; none when never sent.
    std::optional<QVariantMap> last(const QString& name) const;
    std::optional<QString> distinctId() const;
    QVariantMap superProperties() const;

private:
    mutable QMutex m_mutex;
    std::vector<Event> m_events;
    std::optional<QString> m_distinctId;
    QVariantMap m_superProperties;
};

// The error-report user the roads set.
class RecordingErrorSending final : public ErrorSending {
public:
    void setUser(const std::optional<ErrorReportUser>& user) override { reportUser = user; }
    QString captureError(const ReportedError&, const ErrorReportScope&) override { return {}; }
    QString captureMessage(const QString&, const ErrorReportScope&) override { return {}; }
    ErrorReportScope getScope() override { return {}; }

    std::optional<ErrorReportUser> reportUser;
};

// The SDK's manager as far as the sign-in roads use it: the credential.
class RecordingKeelManager final : public KeelManagerProtocol {
public:
    explicit RecordingKeelManager(std::shared_ptr<Trace> trace) : m_trace(std::move(trace)) {}

    void configure(const KeelConfiguration&) override {}
    void setDelegate(std::shared_ptr<KeelManagerDelegate>) override {}
    void setSystemExtensionDelegate(std::shared_ptr<KeelSystemExtensionDelegate>) override {}
    void setExcludedProtocols(const QStringList&) override {}
    void setKeelCredential(const KeelCredential& credential) override;
    void setInternetConnectivityCheck(bool) override {}
    void connect(const KeelProperties&, ConnectCompletion completion) override;
    void disconnectVPN() override { m_trace->add(QStringLiteral("sdk.disconnectVPN")); }
    void cancelVPN() override { m_trace->add(QStringLiteral("sdk.cancelVPN")); }
    void reconnect() override {}
    int getCurrentVPNStatus() const override { return status; }
    std::optional<QDateTime> connectedTime() const override { return std::nullopt; }
    KeelConnectionDetails connectionDetails() const override { return {}; }
    void getCountries(std::function<void(QList<KeelCountry>)>, ErrorCallback) override {}
    void getRecommendedLocation(std::function<void(KeelLocation)>, ErrorCallback) override {}
    void getConnectedLocation(std::function<void(KeelConnectedLocation)>, ErrorCallback) override {}
    QStringList smartConnectTags() const override { return {}; }
    void pingDedicatedIPServers(const QStringList&,
                                std::function<void(QMap<QString, int>)> completion) override;
    void getOptimizedCountries(QList<KeelCountry> countries,
                               std::function<void(QList<KeelCountry>)> callback) override;
    void getOptimizedCities(QList<KeelCity> cities, std::function<void(QList<KeelCity>)> callback) override;
    void activateSystemExtension(const std::optional<QString>&) override {}

    std::vector<KeelCredential> credentials;
    int status = 1; // the SDK's VPN status (1 disconnected)

private:
    std::shared_ptr<Trace> m_trace;
};

// The alert catalogue: records what was shown and keeps the answers the
// test gives later (consent, retry).
class RecordingSignInAlerts final : public SignInAlerts {
public:
    explicit RecordingSignInAlerts(std::shared_ptr<Trace> trace) : m_trace(std::move(trace)) {}

    void showGenericError() override;
    void showAccountExpired(ExpiryPopupSource via) override;
    void showAccountDisabled() override;
    void showSubscriptionRequired() override;
    void showMigrationConsentFailed(AppScreen screen,
                                    std::function<void(bool loggedOut)> completion) override;
    void showVpnPasswordFailed(AppScreen screen, const SignInFailure& error,
                               std::function<void()> retry) override;

    // "GenericError", "AccountExpired", "AccountDisabled",
    // "SubscriptionRequired", "MigrationConsent", "VpnPasswordFailed".
    QStringList shown;
    std::optional<ExpiryPopupSource> expiredVia;
    std::optional<qint64> failureCode;
    // Answers the waiting consent alert; false when none waits.
    bool answerConsent(bool logOut);
    // Chooses "Retry" in the last failure alert; false when none waits.
    bool retry();
    // Closes the alerts nobody answered (their answers hold the roads).
    void dismissAll();

private:
    void record(const QString& name);

    std::shared_ptr<Trace> m_trace;
    std::function<void(bool)> m_consent;
    std::function<void()> m_retry;
};

// Writes every post of the given names to the trace as "notification <name>".
class NotificationTracer {
public:
    NotificationTracer(NotificationCenter& center, std::shared_ptr<Trace> trace, const QStringList& names);

    // The objects posted with `name`, in order.
    std::vector<std::any> objects(const QString& name) const;

private:
    std::shared_ptr<Trace> m_trace;
    std::vector<NotificationCenter::Observation> m_observations;
    QHash<QString, std::vector<std::any>> m_objects;
};
