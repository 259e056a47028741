#pragma once

#include "PortForwardingDisplay.h"
#include "PortForwardingResponseModel.h"

#include <AlertPresenting.h>
#include <ApiResult.h>
#include <AppPreferences.h>
#include <EventTracker.h>
#include <Keel.h>
#include <NotificationCenter.h>
#include <PreservedPreferences.h>
#include <User.h>

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The connection details without a screen: the traffic received and sent
// (each side with its own unit), the connection's attributes (the dialled
// protocol, kill switch, P2P, quantum resistance, obfuscation, IP type)
// taken from the engine's connection information and the settings, and
// the state of the port-forwarding add-on, fetched from the back end when
// the panel loads and on retry. It also decides what the two buy buttons
// and the protocol button do. Main thread; the engine's notifications are
// handed over to it.
class ConnectionDetailModel : public QObject {
    Q_OBJECT

public:
    using PortForwardingCompletion = std::function<void(const ApiResult<PortForwardingResponseModel>&)>;
    // Sends the port-forwarding request with its parameters.
    using PortForwardingRequest = std::function<void(const QVariantMap& parameters, PortForwardingCompletion)>;

    enum class Addon { DedicatedIp, PortForwarding };

    struct Dependencies {
        std::function<Keel()> makeKeel;                       // none: Keel::makeDefault()
        std::function<PreservedPreferences()> preference;     // none: the standard stores
        std::function<AppPreferences()> appPreferences;       // none: the standard stores
        std::function<User()> user;                           // none: User()
        std::optional<EventTracker> eventTracker;             // none: the default tracker
        NotificationCenter* center = nullptr;                 // none: the default centre
        std::shared_ptr<AlertPresenting> alerts;              // none: alert dialogs
        PortForwardingRequest portForwarding;                 // none: the back-end client
        std::function<void(const QUrl&)> openUrl;             // none: the default browser
    };

    // The attributes of the running connection as texts.
    struct Attributes {
        QString dialedProtocol;
        QString iksStatus;
        bool iksOn = false;
        QString p2pStatus;
        bool p2pOn = false;
        QString quantumResistantStatus;
        QString obfuscationStatus;
        QString ipType;
        bool isDedicatedConnection = false;
        bool operator==(const Attributes&) const = default;
    };

    explicit ConnectionDetailModel(Dependencies dependencies, QObject* parent = nullptr);

    QString dataIn() const { return m_dataIn; }
    QString dataOut() const { return m_dataOut; }
    QString dataInUnit() const { return m_dataInUnit; }
    QString dataOutUnit() const { return m_dataOutUnit; }
    const Attributes& attributes() const { return m_attributes; }
    bool loadingPortForwardingStatus() const { return m_loading; }
    QString portForwardingStatus() const { return m_portForwardingStatus; }
    bool portForwardingStatusUpdated() const { return m_portForwardingUpdated; }

    // The panel's view has loaded: the attributes of the connection that
    // runs now, and the port-forwarding state.
    void viewDidLoad();

    // One traffic tick: the received and sent byte counts.
    void dataTransmitted(const KeelDataTransmission& transmission);
    // The attributes from a connection's information and the settings.
    void refreshAttributes(const KeelConnectionInfo& info);
    static Attributes attributesFor(const KeelConnectionInfo& info, const PreservedPreferences& preference,
                                    const AppPreferences& appPreferences);
    // A byte count as the panel shows it: at most two decimals, the unit's name.
    static std::pair<QString, QString> byteText(quint64 count);

    void fetchPortForwarding();
    // The retry button: event 89, then the request again.
    void retry();
    // The display for a reply (no analytics).
    static PortForwardingDisplay displayFor(const ApiResult<PortForwardingResponseModel>& result);
    // Sends the reply's analytics and shows its display.
    void handlePortForwardingReply(const ApiResult<PortForwardingResponseModel>& result);
    void applyDisplay(const PortForwardingDisplay& display);

    bool hasPortForwardingAddon() const;
    // The signed account-site page of a link kind (39 buying a dedicated
    // IP, 40 the port-forwarding settings, 41 buying port forwarding).
    QUrl addonLink(int kind) const;
    // The add-on's details page that the sheet shows.
    static QUrl addonDetailsURL(Addon addon);

    // The buy buttons: the add-on's details page to show in a sheet, or
    // none when the button's work is done (an alert or a page opened).
    std::optional<QUrl> buyDedicatedIp();
    std::optional<QUrl> buyPortForwarding();
    // The sheet ended; 1 is its Get button.
    void addonSheetEnded(Addon addon, int code);

    // The protocol button: the preferences on their Protocols pane.
    void showPreferencesScreen() const;

signals:
    void trafficChanged();
    void attributesChanged();
    void portForwardingChanged();

private:
    void onMain(std::function<void()> work);
    void trackAddon(AnalyticsEvent event, Addon addon) const;
    void open(const QUrl& url) const;
    PreservedPreferences preference() const;
    AppPreferences appPreferences() const;
    User user() const;
    EventTracker tracker() const;
    NotificationCenter& center() const;

    Dependencies m_dependencies;
    QString m_dataIn = QStringLiteral("0");
    QString m_dataOut = QStringLiteral("0");
    QString m_dataInUnit = QStringLiteral("KB");
    QString m_dataOutUnit = QStringLiteral("KB");
    Attributes m_attributes;
    bool m_loading = false;
    QString m_portForwardingStatus;
    bool m_portForwardingUpdated = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<NotificationCenter::Observation> m_observations;
};
