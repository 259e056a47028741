#pragma once

#include "AlertPresenting.h"
#include "NotificationCenter.h"

#include <memory>

#include <QWidget>

// The base of the main window's screens: a back action to the dashboard and
// a menu action that opens the side menu, both as requests to the tab bar
// ("AppShowController" with AppMainTab::Dashboard or AppMainTab::Tabs).
// Screens that start a connection run checkUserCanConnect() first.
class BaseViewController : public QWidget {
    Q_OBJECT

public:
    explicit BaseViewController(QWidget* parent = nullptr,
                                NotificationCenter& center = NotificationCenter::defaultCenter());

    // The account check every connect action runs first: true when the
    // stored account may connect; otherwise false after an alert that says
    // why (see AccountCheck).
    bool checkUserCanConnect() const;
    bool isAccountExpired() const;
    void showAccountExpiredAlert() const;

    // Where the screen's alerts go (AlertDialogs by default; tests keep them).
    void setAlertPresenter(std::shared_ptr<AlertPresenting> presenter) { m_alerts = std::move(presenter); }

public slots:
    // Opens the side menu over the current screen.
    void showMenu();
    // Back to the dashboard, also when it already shows.
    void back();

protected:
    NotificationCenter& notificationCenter() const { return m_center; }

private:
    NotificationCenter& m_center;
    std::shared_ptr<AlertPresenting> m_alerts;
};
