#pragma once

#include "AlertPresenting.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// The application's one way to open a link in the user's browser (installed
// as AlertEnvironment's openUrl, so every screen's link goes through it). A
// link that could not be opened (no browser, no handler) is told to the user
// with GenericAlerts::linkNotOpened(); the log names the address without
// its query.
class LinkOpener {
public:
    // Hands the link to the desktop and tells `done` whether it opened.
    using Launch = std::function<void(const QUrl& url, std::function<void(bool opened)> done)>;
    using Copy = std::function<void(const QString& text)>;

    LinkOpener(std::shared_ptr<AlertPresenting> alerts, Launch launch, Copy copy = nullptr);

    void open(const QUrl& url) const;

private:
    std::shared_ptr<AlertPresenting> m_alerts;
    Launch m_launch;
    Copy m_copy;
};
