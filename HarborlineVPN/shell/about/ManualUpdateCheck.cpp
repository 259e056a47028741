#include "ManualUpdateCheck.h"

#include <Alert.h>
#include <GenericAlerts.h>
#include <HarborlineVPNService.h>
#include <Keel.h>
#include <L10n.h>
#include <Networking.h>
#include <SettingsAlerts.h>
#include <UpdateView.h>

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

constexpr int kConnecting = 2;
constexpr int kConnected = 3;

// The kit's update view with its content: a busy indicator and the message.
QWidget* makeUpdateView() {
    auto* view = new UpdateView;
    view->setMessage(L10n::text("update.check.alert.message"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* busy = new QProgressBar(view);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    auto* text = new QLabel(view->message().value_or(QString()), view);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(busy);
    layout->addWidget(text);
    view->setMinimumWidth(260);
    return view;
}

} // namespace

ManualUpdateCheck::Environment ManualUpdateCheck::Environment::makeDefault(std::shared_ptr<AlertPresenting> alerts,
                                                                           Networking* networking) {
    Environment env;
    env.vpnStatus = [] { return Keel::makeDefault().keelManager().getCurrentVPNStatus(); };
    env.checkVersion = [networking](std::function<void(bool)> done) {
        Networking& client = networking ? *networking : Networking::shared();
        HarborlineVPNService(client, AppPreferences())
            .checkVersion(false, [done = std::move(done)](const ApiResult<CheckUpdateVersionModel>& result) {
                done(result.isSuccess());
            });
    };
    env.alerts = std::move(alerts);
    env.makeProgressView = makeUpdateView;
    return env;
}

ManualUpdateCheck::ManualUpdateCheck(Environment environment) : m_env(std::move(environment)) {}

void ManualUpdateCheck::run() const {
    const Alert alert(m_env.alerts);
    const int status = m_env.vpnStatus ? m_env.vpnStatus() : 0;
    if (status == kConnecting || status == kConnected) {
        alert.show(SettingsAlerts().updateWhileConnected());
        return;
    }
    const QString title = L10n::text("update.check.alert.title");
    if (m_env.makeProgressView)
        alert.show(GenericAlerts::informational(title, m_env.makeProgressView()));
    else
        alert.show(GenericAlerts::informational(title, L10n::text("update.check.alert.message")));
    if (!m_env.checkVersion)
        return;
    const std::shared_ptr<AlertPresenting> presenter = m_env.alerts;
    m_env.checkVersion([presenter](bool answered) {
        if (answered)
            return;
        const Alert failed(presenter);
        failed.dismissAttachedSheet();
        failed.show(GenericAlerts::informational(L10n::text("update.check.failed.title"),
                                                 L10n::text("update.check.failed.message")));
    });
}
