#include "LinkOpener.h"

#include "Alert.h"
#include "AlertLogging.h"
#include "GenericAlerts.h"

LinkOpener::LinkOpener(std::shared_ptr<AlertPresenting> alerts, Launch launch, Copy copy)
    : m_alerts(std::move(alerts)), m_launch(std::move(launch)), m_copy(std::move(copy)) {}

void LinkOpener::open(const QUrl& url) const {
    const auto notOpened = [alerts = m_alerts, copy = m_copy, url] {
        qCWarning(lcAlerts) << "no browser could open" << url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment |
                                                                       QUrl::RemoveUserInfo).toString();
        Alert(alerts).show(GenericAlerts::linkNotOpened(url, copy));
    };
    if (!m_launch) {
        notOpened();
        return;
    }
    m_launch(url, [notOpened](bool opened) {
        if (!opened)
            notOpened();
    });
}
