#pragma once

#include "ManualUpdateCheck.h"

#include <NotificationCenter.h>

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

// The about page: the running version, a link to the service's about page
// and the update check.
class AboutModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString versionText READ versionText CONSTANT)

public:
    struct Environment {
        QString shortVersion;            // the bundle's short version
        QString website;                 // the service's web site
        std::function<void(const QUrl&)> openUrl;
        ManualUpdateCheck::Environment updateCheck;
        NotificationCenter* center = nullptr; // the default centre

        static Environment makeDefault(std::shared_ptr<AlertPresenting> alerts);
    };

    explicit AboutModel(Environment environment, QObject* parent = nullptr);

    // "Version " and the short version, no build number.
    QString versionText() const;
    // The about page with the application's query items.
    QUrl readMoreUrl() const;

    void back();
    void readMore();
    void checkForUpdate();

private:
    Environment m_env;
};
