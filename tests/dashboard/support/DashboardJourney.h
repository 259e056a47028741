#pragma once

// The dashboard's page with its real widgets over the shell's world (the
// simulated SDK on a manual clock, in-memory stores, the local fake back end
// and a recording alert presenter): everything the page talks to is the
// fixture's, so a journey only opens it and drives it. Germany is the
// recommended location, the engine is set up for a signed-in user.
// Members are public so that a journey can arrange the page before it opens.
#include "ShellFixture.h"

#include <ConnectionDetailModel.h>
#include <ConnectionStateViewController.h>
#include <KeelConnectionInfo.h>

#include <QList>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <memory>

class ConnectionComponentsController;
class QListView;

class DashboardJourney : public ShellFixture {
public:
    // The page as the dashboard tab shows it in a window of its own.
    static constexpr QSize PageSize{420, 720};

    DashboardJourney();
    ~DashboardJourney() override;

    // What the page is built with: the fixture's engine, stores, centre and
    // presenter, `pageClock` for its timers, the kill switch as
    // `killSwitchOn` says, desktop notifications into `desktop`, links into
    // `opened`, port forwarding answered with `portForwardingReply`, the
    // dedicated IP's status asked into `statusRequests` (never in use), and
    // the rating sheet and the troubleshooting pane over the fake back end.
    ConnectionStateViewController::Dependencies dependencies();

    // A page built from dependencies() at `size`, not shown yet.
    std::unique_ptr<ConnectionStateViewController> make(QSize size = PageSize);
    // Builds `page`, shows it and lets a second pass; its dashboard.
    ConnectionComponentsController* open(QSize size = PageSize);
    ConnectionComponentsController* open(ConnectionStateViewController::Dependencies dependencies,
                                         QSize size = PageSize);

    // Moves the manual clock on in steps of 100 ms.
    void settle(std::chrono::milliseconds span);
    // Moves the clock on until the tunnel is up, for at most ten seconds.
    void advanceUntilConnected();
    // The same, then a second more for the page to follow.
    void waitForConnected();
    // Clicks the dashboard's button and waits for the tunnel; fails the
    // test when it does not come up.
    void connect(ConnectionComponentsController* dashboard);
    int status();

    // What the engine reports when a connection fails with the error the
    // failure bar offers troubleshooting for (code 5001).
    static KeelConnectionInfo failedConnection(const QString& message = QStringLiteral("Try another protocol."));

    // Clicks row `row` of a list view as a user would.
    static void clickRow(QListView* list, int row);

    // On a display: runs the event loop for `span` of real time, idle when
    // nothing is due.
    static void spin(std::chrono::milliseconds span);
    // On a display: moves the manual clock on in steps of 50 ms, running
    // the event loop for `realTimePerStep` after each, so the page draws.
    void play(std::chrono::milliseconds span);

    // The clock the page's models and animations run on.
    Clock* pageClock = &clock;
    // The page has the notifications entry, as the program's has (an empty
    // page stands for the notification centre).
    bool withNotificationsEntry = false;
    std::chrono::milliseconds realTimePerStep{20};
    // The application's data folder: the rating sheet's list of reasons.
    QTemporaryDir folder;
    bool killSwitchOn = false;
    ApiResult<PortForwardingResponseModel> portForwardingReply = ApiResult<PortForwardingResponseModel>::failure(
        RequestError{QString::fromLatin1(RequestError::ClientDomain), 404, QStringLiteral("none"), {}});
    int portForwardingRequests = 0;
    QStringList statusRequests;
    QStringList desktop;
    QList<QUrl> opened;
    std::unique_ptr<ConnectionStateViewController> page;
};
