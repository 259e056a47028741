#pragma once

#include "AnalyticsEvent.h"
#include "ApiResult.h"
#include "AppManager.h"
#include "BackendHosts.h"
#include "BundleInfo.h"
#include "CapturedRequest.h"
#include "Clock.h"
#include "DataResponse.h"
#include "DeviceIdentity.h"
#include "DomainFronting.h"
#include "Endpoint.h"
#include "FailureReporter.h"
#include "HarborlineVPNKeys.h"
#include "HttpTransport.h"
#include "NotificationCenter.h"
#include "ReachabilityMonitor.h"
#include "ReplyDecoder.h"
#include "ResponseHandler.h"
#include "TokenRenewal.h"
#include "UpdateDownloader.h"
#include "UserDefaults.h"

#include <QList>
#include <QMap>
#include <QNetworkAccessManager>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The back-end client: every request the application makes to its own back
// end goes through get() or post().
//
// A call adds the device parameters (for the endpoints the API host serves),
// builds the URL, sends the request over HTTPS with a new access-token
// interceptor, and decodes the reply with the endpoint's envelope into the
// caller's record T (a record with `static T decode(JsonDecoder&)`). The
// completion runs exactly once, on the main thread, with the record or an
// error of the domain "HarborlineVPNError"; after it the response time goes
// to analytics (event 25). A failure without a response, or with a status
// other than 200, 400 and 401, is sent again to the next back-end domain
// while a domain list is present (never a POST that got a response).
//
// The drivers may be called on any thread. The shared instance lives for
// the whole process; tests build their own over a local server.
class Networking {
public:
    using Parameters = QVariantMap;
    using Headers = QMap<QString, QString>;
    template <typename T> using Completion = std::function<void(const ApiResult<T>&)>;
    using EventSink = std::function<void(AnalyticsEvent event, const QVariantMap& properties)>;
    using ErrorSink = FailureReporter::Sink;

    // Posted with a QVariantMap object {"reachable": bool}.
    static constexpr const char* ReachabilityChangedNotification = "NetworkReachabilityChangedNotification";
    // The prefix of every API path but the code exchange's.
    static constexpr const char* PathPrefix = "/HarborlineVPN";
    // The VPN engine's status for a connected tunnel.
    static constexpr int VpnStatusConnected = 3;

    // What the client works with; an unset member takes the process's own.
    struct Dependencies {
        std::shared_ptr<QNetworkAccessManager> network;    // a manager of its own
        std::optional<QSslConfiguration> sslConfiguration; // BackendHosts::sslConfiguration()
        std::optional<BackendHosts> hosts;                 // BackendHosts::fromBundle()
        DeviceIdentity device;
        UserDefaults* defaults = nullptr;                  // the standard store
        AppManager* tokens = nullptr;                      // AppManager::shared()
        DomainFronting* domainFronting = nullptr;          // DomainFronting::shared()
        Clock* clock = nullptr;                            // the default clock
        NotificationCenter* center = nullptr;              // the default centre
        std::shared_ptr<ReachabilityMonitor> reachability; // none
        EventSink trackEvent;                              // the analytics main instance
        ErrorSink reportError;                             // the error-reporting hub
        std::optional<QString> downloadsFolder;            // UpdateDownloader's default
        std::optional<BundleInfo> bundle;                  // BundleInfo::main()
        std::optional<HarborlineVPNKeys> keys;             // the build's keys
        std::chrono::milliseconds timeout = HttpTransport::DefaultTimeout;

        // The process's own collaborators, the system's reachability
        // information included. Call on the main thread.
        static Dependencies makeDefault();
    };

    explicit Networking(Dependencies dependencies = Dependencies::makeDefault());
    ~Networking();
    Networking(const Networking&) = delete;
    Networking& operator=(const Networking&) = delete;

    // The process's client, made on first use.
    static Networking& shared();

    template <typename T>
    void get(Endpoint endpoint, std::optional<Parameters> parameters, Completion<T> completion,
             std::optional<Headers> headers = std::nullopt) {
        startGet(endpoint, std::move(parameters), std::move(headers),
                 std::make_shared<TypedResponseHandler<T>>(std::move(completion)));
    }

    template <typename T>
    void post(Endpoint endpoint, std::optional<Parameters> parameters, Completion<T> completion,
              std::optional<Headers> headers = std::nullopt) {
        startPost(endpoint, std::move(parameters), std::move(headers),
                  std::make_shared<TypedResponseHandler<T>>(std::move(completion)));
    }

    // The endpoint's URL: "https", the host of its kind, the path with the
    // "/HarborlineVPN" prefix (none for authToken, and "customer_id"
    // replaced by the user's client id for ReferAFriend), and the query
    // items when a dictionary is given (even an empty one).
    QUrl url(Endpoint endpoint, const std::optional<QMap<QString, QString>>& queryParameters) const;
    // Appends one item per entry, in the dictionary's order.
    static void queryItems(const QMap<QString, QString>& parameters, QList<QPair<QString, QString>>& items);

    // "device_type", "device_id", "app_version", "release_type",
    // "device_model" and "locale", every value a text; built afresh.
    QVariantMap deviceParameters() const;
    QString deviceId() const;
    QString deviceModel() const;

    // Downloads an update package from the package storage host (path: the
    // endpoint's raw value; no parameters, headers or token) into the
    // application's downloads folder, under the path's last component.
    // Returns the download's id (see updateDownloader() to cancel it).
    QString downloadUpdate(Endpoint endpoint, UpdateDownloader::ProgressHandler progress,
                           UpdateDownloader::Completion completion);
    UpdateDownloader& updateDownloader() { return *m_downloader; }

    // Removes every cookie, then runs the registered web-data clearers on the
    // main queue (web views register theirs).
    void clearCookies();
    void addWebDataClearer(std::function<void()> clearer);

    // The reachability source; null when the system offers none.
    ReachabilityMonitor* reachablityManager() const { return m_reachability.get(); }
    // Starts listening with reachabilityChanged() (on the main thread).
    void startReachabilityListening();
    // Posts "NetworkReachabilityChangedNotification": {"reachable": false}
    // for every not-reachable or unknown report; {"reachable": true} for a
    // reachable one while the VPN is not connected. The first report after
    // start is not posted when it is reachable (it is no change); any
    // report ends that grace, so a start offline hears the network return.
    void reachabilityChanged(ReachabilityStatus status);
    // The VPN engine's current status (3: connected). Without one the VPN
    // counts as not connected.
    void setVpnStatusProvider(std::function<int()> provider);

    // The log-out flow that runs when the refresh token has run out.
    void setSessionExpiredHandler(std::function<void()> handler);

    // The user text of an error code (see NetworkErrors::userMessage()).
    static QString userMessage(qint64 code);

    const BackendHosts& hosts() const { return m_hosts; }
    QNetworkAccessManager& network() const { return m_transport->network(); }

private:
    static EventSink defaultEventSink();
    static ErrorSink defaultErrorSink();

    void startGet(Endpoint endpoint, std::optional<Parameters> parameters, std::optional<Headers> headers,
                  std::shared_ptr<ResponseHandler> handler);
    void startPost(Endpoint endpoint, std::optional<Parameters> parameters, std::optional<Headers> headers,
                   std::shared_ptr<ResponseHandler> handler);
    QVariantMap mergedParameters(Endpoint endpoint, const std::optional<Parameters>& parameters) const;
    void send(CapturedRequest request);
    void handleResponse(CapturedRequest request, const DataResponse& response);
    bool shouldFailOver(const CapturedRequest& request, const DataResponse& response) const;
    void trackResponseTime(const CapturedRequest& request, const DataResponse& response) const;
    // Runs `work` on the main thread: now when already there.
    void onMainThread(std::function<void()> work);

    BackendHosts m_hosts;
    DeviceIdentity m_device;
    UserDefaults& m_defaults;
    AppManager& m_tokens;
    DomainFronting& m_domainFronting;
    Clock& m_clock;
    NotificationCenter& m_center;
    BundleInfo m_bundle;
    HarborlineVPNKeys m_keys;
    EventSink m_trackEvent;
    ReplyDecoder m_decoder;
    std::shared_ptr<HttpTransport> m_transport;
    std::shared_ptr<TokenRenewal> m_renewal;
    std::unique_ptr<UpdateDownloader> m_downloader;
    std::shared_ptr<ReachabilityMonitor> m_reachability;
    std::function<int()> m_vpnStatus;
    QList<std::function<void()>> m_webDataClearers;
    bool m_digestReachabilityListener = true;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
