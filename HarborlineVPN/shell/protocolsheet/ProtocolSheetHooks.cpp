#include "ProtocolSheetHooks.h"

#include "Dispatch.h"
#include "L10n.h"
#include "PreservedPreferences.h"
#include "ProtocolsAlertViewController.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {
Q_LOGGING_CATEGORY(lcProtocolSheet, "hv.shell.protocolsheet", QtInfoMsg)
} // namespace

namespace ProtocolSheetHooks {

ProtocolAlertConfig informationConfig(const QString& titleKey, const QString& detailsKey) {
    ProtocolAlertConfig config;
    config.alertTitle = L10n::text(titleKey);
    const QString protocol = PreservedPreferences().selectedProtocol().name();
    config.alertMessage = L10n::format(detailsKey.toUtf8().constData(), {protocol});
    config.primaryButtonCTA = L10n::text("ok");
    return config;
}

EngineUiHooks make(std::function<QWidget*()> host) {
    EngineUiHooks hooks;
    hooks.presentProtocolInformationSheet = [host](const QString& controller, const QString& titleKey,
                                                   const QString& detailsKey) {
        if (controller != QLatin1String(EngineUiHooks::ProtocolsAlertController)) {
            qCWarning(lcProtocolSheet) << "no sheet named" << controller;
            return;
        }
        Dispatch::mainAsync([host, titleKey, detailsKey] {
            ProtocolsAlertViewController::present(informationConfig(titleKey, detailsKey), host ? host() : nullptr);
        });
    };
    return hooks;
}

void install(std::function<QWidget*()> host) {
    EngineUiHooks::setShared(make(std::move(host)));
}

} // namespace ProtocolSheetHooks
