#pragma once

#include "ConnectionComponentsController.h"

#include <MainThreadObservers.h>
#include <PageWithSubPages.h>
#include <TroubleshootViewController.h>

#include <QPointer>
#include <QStackedWidget>

#include <functional>

// The dashboard page: pane 0 the connection content, pane 1 the
// troubleshooting pane, which a troubleshoot request (the failure bar's
// button) fills with the failed connection's diagnostics and error and
// shows, pane 2 the notification centre when the program has one (opened
// from the content's entry, left by its back button). A new connection
// attempt goes back to pane 0, and so does every request for the
// dashboard (showFirstScreen()). Tells
// the desktop when the tunnel comes up and when it goes down (not after a
// cancelled dial), and shows the password-changed alert.
class ConnectionStateViewController : public QStackedWidget, public PageWithSubPages {
    Q_OBJECT

public:
    struct Dependencies {
        ConnectionComponentsController::Dependencies content;
        // Shows a desktop notification with `message`; none: the desktop's
        // notification service.
        std::function<void(const QString& message)> notify;
        // The notification centre's page; `back` shows the content again.
        // None: the dashboard has no notification centre.
        std::function<QWidget*(std::function<void()> back)> makeNotifications;
        // The troubleshooting pane's collaborators; its centre defaults to
        // the dashboard's.
        TroubleshootEnvironment troubleshoot;
    };

    explicit ConnectionStateViewController(QWidget* parent = nullptr);
    ConnectionStateViewController(Dependencies dependencies, QWidget* parent = nullptr);

    ConnectionComponentsController* content() const { return m_content; }
    TroubleshootViewController* troubleshootSlot() const { return m_troubleshoot; }
    QWidget* notificationsPage() const { return m_notifications; }

    // PageWithSubPages: the connection content.
    void showFirstScreen() override;

private:
    void stateChanged(const Keel::ConnectionInfo& info);
    void notify(const char* key) const;
    void troubleshootRequested(const Notification& notification);

    Dependencies m_dependencies;
    ConnectionComponentsController* m_content;
    TroubleshootViewController* m_troubleshoot;
    QPointer<QWidget> m_notifications;
    MainThreadObservers m_observers{m_dependencies.content.model.center ? *m_dependencies.content.model.center
                                                                        : NotificationCenter::defaultCenter()};
};
