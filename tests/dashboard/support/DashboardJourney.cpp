#include "DashboardJourney.h"

#include <ConnectButtonController.h>
#include <ConnectionComponentsController.h>
#include <ConnectionRatingModel.h>
#include <ConnectionRatingViewModel.h>
#include <DislikeReasoner.h>
#include <KeelVPNStatus.h>
#include <StoredValues.h>
#include <TroubleshootModel.h>

#include <QEventLoop>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

DashboardJourney::DashboardJourney() {
    setUpKeel();
    AppManager::shared().lastVPNStateConnected = false;
    StoredValues(*defaults).setCodable<std::shared_ptr<KeelDataFetcher::Server>>(
        countryRow(QStringLiteral("DE"), QStringLiteral("Germany")),
        QString::fromLatin1(AppPreferences::RecommendedServerKey));
    // The account the tickets name.
    tokens->customer_id = QStringLiteral("customer-42");
}

DashboardJourney::~DashboardJourney() {
    page.reset();
    // Unanswered alerts hold what waits for their answer.
    presenter->shown.clear();
    AppManager::shared().lastVPNStateConnected = false;
}

ConnectionStateViewController::Dependencies DashboardJourney::dependencies() {
    ConnectionStateViewController::Dependencies d;
    DashboardModel::Dependencies& m = d.content.model;
    m.makeKeel = [this] { return keel(); };
    m.center = &center;
    m.clock = pageClock;
    m.preference = [this] { return preservedPreferences(); };
    m.appPreferences = [this] { return appPreferences(); };
    m.eventTracker.emplace(eventTracker());
    m.firewallEnabled = [this](std::function<void(bool)> answer) { answer(killSwitchOn); };
    d.content.alerts = presenter;
    d.content.checkUserCanConnect = [] { return true; };

    CountriesModel::Dependencies& c = d.content.countries;
    c.keelDataFetcher = fetcher();
    c.preference = [this] { return preservedPreferences(); };
    c.user = [this] { return user(); };
    c.center = &center;
    c.clock = pageClock;
    c.connector.makeKeel = [this] { return keel(); };
    c.connector.alerts = presenter;
    c.connector.center = &center;
    c.connector.clock = pageClock;
    c.dedicatedIPStatus = [this](const QString&, const QString& ip, CountriesModel::StatusCompletion done) {
        statusRequests.append(ip);
        done(ApiResult<CountriesModel::DedicatedIPStatusModel>::success({false}));
    };

    d.content.portForwarding = [this](const QVariantMap&, ConnectionDetailModel::PortForwardingCompletion done) {
        ++portForwardingRequests;
        done(portForwardingReply);
    };
    d.content.openUrl = [this](const QUrl& url) { opened.append(url); };

    ConnectionRatingViewModel::Dependencies& sheet = d.content.feedback.feedback.sheet;
    sheet.makeModel = [this] { return ConnectionRatingModel(keel(), eventTracker(), *client, *tokens); };
    DislikeReasoner::Storage reasons;
    reasons.folder = folder.path();
    sheet.reasons = reasons;

    d.notify = [this](const QString& message) { desktop.append(message); };
    if (withNotificationsEntry)
        d.makeNotifications = [](std::function<void()>) { return new QWidget; };
    d.troubleshoot.makeModel = [this] {
        return TroubleshootModel(*client, user(), preservedPreferences(), appPreferences(), eventTracker());
    };
    d.troubleshoot.openUrl = [this](const QUrl& url) { opened.append(url); };
    return d;
}

std::unique_ptr<ConnectionStateViewController> DashboardJourney::make(QSize size) {
    auto made = std::make_unique<ConnectionStateViewController>(dependencies());
    made->resize(size);
    return made;
}

ConnectionComponentsController* DashboardJourney::open(QSize size) {
    return open(dependencies(), size);
}

ConnectionComponentsController* DashboardJourney::open(ConnectionStateViewController::Dependencies dependencies,
                                                       QSize size) {
    page = std::make_unique<ConnectionStateViewController>(std::move(dependencies));
    page->resize(size);
    page->show();
    settle(1s);
    return page->content();
}

void DashboardJourney::settle(std::chrono::milliseconds span) {
    for (auto done = 0ms; done < span; done += 100ms)
        advance(100ms);
}

void DashboardJourney::advanceUntilConnected() {
    for (int i = 0; i < 100 && status() != KeelVPNStatus::Connected; ++i)
        advance(100ms);
}

void DashboardJourney::waitForConnected() {
    advanceUntilConnected();
    settle(1s);
}

void DashboardJourney::connect(ConnectionComponentsController* dashboard) {
    dashboard->connectButton()->button()->click();
    run();
    advanceUntilConnected();
    ASSERT_EQ(status(), KeelVPNStatus::Connected);
    settle(1s);
}

int DashboardJourney::status() {
    return keel().keelManager().getCurrentVPNStatus();
}

void DashboardJourney::clickRow(QListView* list, int row) {
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    ASSERT_TRUE(rect.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 60, rect.center().y()));
}

void DashboardJourney::spin(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

KeelConnectionInfo DashboardJourney::failedConnection(const QString& message) {
    KeelConnectionInfo failed;
    failed.state = KeelConnectionState::UnableToConnect;
    AppError error;
    error.code = 5001;
    error.title = QStringLiteral("Connection failed");
    error.message = message;
    error.primaryCta = QStringLiteral("Troubleshoot");
    failed.error = error;
    return failed;
}

void DashboardJourney::play(std::chrono::milliseconds span) {
    for (auto done = 0ms; done < span; done += 50ms) {
        advance(50ms);
        spin(realTimePerStep);
    }
}
