#include "Networking.h"

#include "AccessTokenInterceptor.h"
#include "ApiLogging.h"
#include "AppPreferences.h"
#include "Dispatch.h"
#include "LogRedaction.h"
#include "NetworkErrors.h"
#include "User.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkCookieJar>
#include <QThread>

namespace {

std::shared_ptr<QNetworkAccessManager> makeNetworkAccessManager() {
    auto network = std::make_shared<QNetworkAccessManager>();
    if (auto* app = QCoreApplication::instance(); app && QThread::currentThread() != app->thread())
        network->moveToThread(app->thread());
    return network;
}

// The text a GET parameter travels as: text as it is, numbers and Booleans
// written out; none for other values.
std::optional<QString> queryText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toString();
    default:
        return std::nullopt;
    }
}

QString encodedQuery(const QList<QPair<QString, QString>>& items) {
    QStringList pairs;
    for (const auto& [name, value] : items) {
        pairs.append(
            QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value)));
    }
    // An empty dictionary still gives the URL an (empty) query.
    return pairs.isEmpty() ? QStringLiteral("") : pairs.join(QLatin1Char('&'));
}

} // namespace

Networking::Networking(Dependencies deps)
    : m_hosts(deps.hosts ? *deps.hosts : BackendHosts::fromBundle()), m_device(std::move(deps.device)),
      m_defaults(deps.defaults ? *deps.defaults : UserDefaults::standard()),
      m_tokens(deps.tokens ? *deps.tokens : AppManager::shared()),
      m_domainFronting(deps.domainFronting ? *deps.domainFronting : DomainFronting::shared()),
      m_clock(deps.clock ? *deps.clock : Clock::defaultClock()),
      m_center(deps.center ? *deps.center : NotificationCenter::defaultCenter()),
      m_bundle(deps.bundle ? *deps.bundle : BundleInfo::main()),
      m_keys(deps.keys ? *deps.keys : HarborlineVPNKeys()),
      m_trackEvent(deps.trackEvent ? std::move(deps.trackEvent) : defaultEventSink()),
      m_decoder(FailureReporter(deps.reportError ? std::move(deps.reportError) : defaultErrorSink())),
      m_reachability(std::move(deps.reachability)) {
    auto network = deps.network ? std::move(deps.network) : makeNetworkAccessManager();
    const QSslConfiguration ssl =
        deps.sslConfiguration ? *deps.sslConfiguration : BackendHosts::sslConfiguration(m_bundle);
    m_transport = std::make_shared<HttpTransport>(network, ssl, m_clock, deps.timeout);
    m_renewal = std::make_shared<TokenRenewal>(m_transport, m_hosts, m_tokens, m_defaults, m_bundle, m_keys);
    m_downloader = std::make_unique<UpdateDownloader>(
        network, ssl,
        deps.downloadsFolder ? *deps.downloadsFolder : UpdateDownloader::defaultDownloadsFolder(), m_clock,
        deps.timeout);
}

Networking::~Networking() = default;

Networking& Networking::shared() {
    static Networking* instance = [] {
        Networking* made = nullptr;
        Dispatch::mainSync([&made] { made = new Networking(Dependencies::makeDefault()); });
        return made;
    }();
    return *instance;
}

QUrl Networking::url(Endpoint endpoint, const std::optional<QMap<QString, QString>>& queryParameters) const {
    qCDebug(lcApi) << endpoint;
    QString path = endpoint == Endpoint::authToken ? endpoint.rawValue()
                                                   : QString::fromLatin1(PathPrefix) + endpoint.rawValue();
    qCDebug(lcApi).noquote() << path;
    if (endpoint == Endpoint::ReferAFriend) {
        const qint64 clientId = m_defaults.integer(QString::fromLatin1(User::ClientIdKey));
        path.replace(QLatin1String("customer_id"), QString::number(clientId));
    }
    qCDebug(lcApi).noquote() << path;
    QUrl url = BackendHosts::httpsUrl(m_hosts.forKind(endpoint.host()), path);
    if (queryParameters) {
        QList<QPair<QString, QString>> items;
        queryItems(*queryParameters, items);
        url.setQuery(encodedQuery(items), QUrl::StrictMode);
    }
    qCDebug(lcApi).noquote() << LogRedaction::withoutQuery(url);
    return url;
}

void Networking::queryItems(const QMap<QString, QString>& parameters, QList<QPair<QString, QString>>& items) {
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        items.append(qMakePair(it.key(), it.value()));
}

QVariantMap Networking::deviceParameters() const {
    const AppPreferences preferences(
        m_defaults, Keychain(QString::fromLatin1(AppPreferences::KeychainPrefix)), m_center, m_bundle);
    return QVariantMap{
        {QStringLiteral("device_type"), QStringLiteral("mac")},
        {QStringLiteral("device_id"), deviceId()},
        {QStringLiteral("app_version"), m_bundle.value(QString::fromLatin1(BundleInfo::ShortVersionKey))},
        {QStringLiteral("release_type"), QStringLiteral("beta")},
        {QStringLiteral("device_model"), deviceModel()},
        {QStringLiteral("locale"), preferences.preferredLanguageCode()},
    };
}

QString Networking::deviceId() const {
    return m_device.deviceId();
}

QString Networking::deviceModel() const {
    return m_device.deviceModel();
}

QVariantMap Networking::mergedParameters(Endpoint endpoint,
                                         const std::optional<Parameters>& parameters) const {
    QVariantMap merged = endpoint.takesDeviceParameters() ? deviceParameters() : QVariantMap();
    if (parameters)
        merged.insert(*parameters);
    return merged;
}

void Networking::startGet(Endpoint endpoint, std::optional<Parameters> parameters,
                          std::optional<Headers> headers, std::shared_ptr<ResponseHandler> handler) {
    onMainThread([this, endpoint, parameters = std::move(parameters), headers = std::move(headers),
                  handler = std::move(handler)] {
        const QVariantMap merged = mergedParameters(endpoint, parameters);
        QMap<QString, QString> query;
        for (auto it = merged.begin(); it != merged.end(); ++it) {
            if (const auto text = queryText(it.value())) {
                query.insert(it.key(), *text);
            } else {
                qCWarning(lcApi).noquote()
                    << "GET parameter" << it.key() << "is neither text nor a number; left out";
            }
        }
        QUrl requestUrl = url(endpoint, query);
        qCDebug(lcApi).noquote() << endpoint.rawValue();
        if (endpoint.rawValue().contains(QLatin1String("app/latest/version")))
            requestUrl = BackendHosts::httpsUrl(m_hosts.forKind(endpoint.host()), endpoint.rawValue());
        send(
            CapturedRequest{endpoint, requestUrl, "GET", std::nullopt, headers.value_or(Headers()), handler});
    });
}

void Networking::startPost(Endpoint endpoint, std::optional<Parameters> parameters,
                           std::optional<Headers> headers, std::shared_ptr<ResponseHandler> handler) {
    onMainThread([this, endpoint, parameters = std::move(parameters), headers = std::move(headers),
                  handler = std::move(handler)] {
        const QUrl requestUrl = url(endpoint, std::nullopt);
        send(CapturedRequest{endpoint, requestUrl, "POST", mergedParameters(endpoint, parameters),
                             headers.value_or(Headers()), handler});
    });
}

void Networking::send(CapturedRequest request) {
    QNetworkRequest networkRequest(request.url);
    for (auto it = request.headers.begin(); it != request.headers.end(); ++it)
        networkRequest.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    QByteArray body;
    if (request.bodyParameters) {
        body = QJsonDocument(QJsonObject::fromVariantMap(*request.bodyParameters))
                   .toJson(QJsonDocument::Compact);
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    }

    AccessTokenInterceptor::Context context{m_hosts, &m_tokens, m_renewal,
                                            [device = m_device] { return device.deviceId(); }, m_keys};
    auto interceptor = std::make_shared<AccessTokenInterceptor>(request.endpoint.scope(), std::move(context));
    interceptor->adapt(networkRequest, request.method, body);

    const std::weak_ptr<bool> alive = m_alive;
    m_transport->send(
        networkRequest, request.method, body, true,
        [this, alive, request, interceptor](const DataResponse& response) {
            if (alive.expired())
                return;
            if (!response.error) {
                handleResponse(request, response);
                return;
            }
            interceptor->retry(response, [this, alive, request, response](const RetryResult& result) {
                if (alive.expired())
                    return;
                DataResponse decided = response;
                if (result.decision == RetryResult::Decision::DoNotRetryWithError && result.error)
                    decided.error = *result.error;
                handleResponse(request, decided);
            });
        });
}

void Networking::handleResponse(CapturedRequest request, const DataResponse& response) {
    const bool failed = request.handler->resolve(response, m_decoder, request.endpoint.host());
    if (failed && shouldFailOver(request, response)) {
        if (const std::shared_ptr<BaseURL> domains = m_domainFronting.domainData) {
            AppPreferences preferences(m_defaults,
                                       Keychain(QString::fromLatin1(AppPreferences::KeychainPrefix)),
                                       m_center, m_bundle);
            if (const std::optional<QUrl> next = domains->nextURL(request.url, preferences)) {
                qCInfo(lcApi) << "sending" << request.endpoint << "again to the next back-end domain";
                request.url = *next;
                send(std::move(request));
                return;
            }
        }
    }
    request.handler->complete();
    trackResponseTime(request, response);
}

bool Networking::shouldFailOver(const CapturedRequest& request, const DataResponse& response) const {
    if (!response.statusCode)
        return true;
    const int status = *response.statusCode;
    if (status == 200 || status == 400 || status == 401)
        return false;
    // A POST that got an answer may have taken effect: it is not sent twice.
    return request.method != "POST";
}

void Networking::trackResponseTime(const CapturedRequest& request, const DataResponse& response) const {
    if (!m_trackEvent)
        return;
    m_trackEvent(AnalyticsEvent::AppApiResponseTime,
                 QVariantMap{{QStringLiteral("host"), m_hosts.forKind(request.endpoint.host())},
                             {QStringLiteral("path"), request.endpoint.rawValue()},
                             {QStringLiteral("response_time"), response.durationMs.value_or(0.0)}});
}

QString Networking::downloadUpdate(Endpoint endpoint, UpdateDownloader::ProgressHandler progress,
                                   UpdateDownloader::Completion completion) {
    if (!Dispatch::isMainThread())
        qCWarning(lcApi) << "update downloads start on the main thread";
    const QUrl packageUrl = BackendHosts::httpsUrl(m_hosts.packageStorage(), endpoint.rawValue());
    const QString fileName = endpoint.rawValue().section(QLatin1Char('/'), -1);
    return m_downloader->download(packageUrl, fileName, std::move(progress), std::move(completion));
}

void Networking::clearCookies() {
    onMainThread([this] {
        m_transport->network().setCookieJar(new QNetworkCookieJar());
        const std::weak_ptr<bool> alive = m_alive;
        Dispatch::mainAsync([this, alive] {
            if (alive.expired())
                return;
            for (const auto& clearer : std::as_const(m_webDataClearers))
                clearer();
        });
    });
}

void Networking::addWebDataClearer(std::function<void()> clearer) {
    m_webDataClearers.append(std::move(clearer));
}

void Networking::startReachabilityListening() {
    if (!m_reachability)
        return;
    onMainThread([this] {
        const std::weak_ptr<bool> alive = m_alive;
        m_reachability->startListening([this, alive](ReachabilityStatus status) {
            if (!alive.expired())
                reachabilityChanged(status);
        });
    });
}

void Networking::reachabilityChanged(ReachabilityStatus status) {
    if (status == ReachabilityStatus::Reachable) {
        if (m_digestReachabilityListener) {
            m_digestReachabilityListener = false;
            return;
        }
        if (m_vpnStatus && m_vpnStatus() == VpnStatusConnected)
            return;
        m_center.post(QString::fromLatin1(ReachabilityChangedNotification),
                      QVariantMap{{QStringLiteral("reachable"), true}});
        return;
    }
    m_digestReachabilityListener = false;
    m_center.post(QString::fromLatin1(ReachabilityChangedNotification),
                  QVariantMap{{QStringLiteral("reachable"), false}});
}

void Networking::setVpnStatusProvider(std::function<int()> provider) {
    m_vpnStatus = std::move(provider);
}

void Networking::setSessionExpiredHandler(std::function<void()> handler) {
    m_renewal->setSessionExpiredHandler(std::move(handler));
}

QString Networking::userMessage(qint64 code) {
    return NetworkErrors::userMessage(code);
}

void Networking::onMainThread(std::function<void()> work) {
    if (Dispatch::isMainThread()) {
        work();
        return;
    }
    const std::weak_ptr<bool> alive = m_alive;
    Dispatch::mainAsync([alive, work = std::move(work)] {
        if (!alive.expired())
            work();
    });
}
