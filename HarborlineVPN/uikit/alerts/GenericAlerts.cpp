#include "GenericAlerts.h"

#include <L10n.h>

#include <QClipboard>
#include <QGuiApplication>

GenericAlerts::GenericAlerts(AlertEnvironment environment) : m_environment(std::move(environment)) {}

AlertDescription GenericAlerts::critical(const QString& message, const QString& informativeText) {
    AlertDescription alert;
    alert.style = AlertStyle::Critical;
    alert.title = message;
    alert.message = informativeText;
    return alert;
}

AlertDescription GenericAlerts::informational(const QString& message, const QString& informativeText) {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = message;
    alert.message = informativeText;
    alert.buttons = {QStringLiteral("OK")};
    return alert;
}

AlertDescription GenericAlerts::informational(const QString& message, QWidget* accessoryView) {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = message;
    alert.buttons = {QStringLiteral("OK")};
    alert.setAccessory(accessoryView);
    return alert;
}

AlertDescription GenericAlerts::error(const AlertError& error) const {
    AlertDescription alert;
    alert.title = error.localizedDescription.isEmpty()
                      ? QStringLiteral("The operation couldn\u2019t be completed. (%1 error %2.)")
                            .arg(error.domain)
                            .arg(error.code)
                      : error.localizedDescription;
    alert.message = error.recoverySuggestion();
    alert.buttons = error.recoveryOptions();
    alert.answer = [environment = m_environment, link = error.recoveryLink()](int response) {
        if (response != AlertDescription::FirstButton || !link)
            return;
        environment.open(*link);
    };
    return alert;
}

AlertDescription GenericAlerts::linkNotOpened(const QUrl& url, std::function<void(const QString&)> copy) {
    AlertDescription alert;
    alert.style = AlertStyle::Warning;
    alert.title = L10n::text("link.not.opened.title");
    const QString shown = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                              .toDisplayString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    // An e-mail link is opened by the e-mail program, and its address alone
    // (often none at all) says nothing to the user: the message names the
    // program instead.
    alert.message = url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0
                        ? L10n::text("link.not.opened.mail.message")
                        : L10n::format("link.not.opened.message %@", {shown});
    alert.buttons = {L10n::text("link.not.opened.copy"), L10n::text("ok")};
    if (!copy)
        copy = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
    alert.answer = [copy = std::move(copy), link = url.toString(QUrl::FullyEncoded)](int response) {
        if (response == AlertDescription::FirstButton)
            copy(link);
    };
    return alert;
}
