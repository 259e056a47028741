#include "ConnectRefusalAlerts.h"

#include "AccountAlerts.h"
#include "Alert.h"
#include "AlertError.h"
#include "AlertLogging.h"
#include "ConnectionAlerts.h"
#include "Dispatch.h"
#include "GenericAlerts.h"
#include "PreservedPreferences.h"

ConnectRefusalAlerts::ConnectRefusalAlerts(AlertEnvironment environment,
                                           std::shared_ptr<AlertPresenting> presenter)
    : m_environment(std::move(environment)), m_presenter(std::move(presenter)) {}

ConnectRefusalAlerts::Kind ConnectRefusalAlerts::kindFor(int code) {
    switch (code) {
    case EngineError::DisconnectFirstCode:
        return Kind::ConnectionOverConnection;
    case EngineError::SameServerCode:
        return Kind::SameLocation;
    case EngineError::NoSubscriptionCode:
        return Kind::NoSubscription;
    case PasswordChangedCode:
        return Kind::PasswordChanged;
    case EngineError::AccountExpiredCode:
        return Kind::AccountExpired;
    case EngineError::AccountDisabledCode:
        return Kind::AccountDisabled;
    case EngineError::ProtocolNotSupportedCode:
        return Kind::DedicatedProtocol;
    default:
        return Kind::Error;
    }
}

AlertDescription ConnectRefusalAlerts::alertFor(const EngineError& error, const KeelConnectRequest& request,
                                                AppScreen screen) const {
    switch (kindFor(error.code)) {
    case Kind::ConnectionOverConnection: {
        // Connecting anew may be refused again: keep the mapping on it.
        KeelConnectRequest again = request;
        again.completion = nullptr;
        attach(again, screen);
        return ConnectionAlerts(m_environment).connectionOverConnection(std::move(again));
    }
    case Kind::SameLocation:
        return ConnectionAlerts(m_environment)
            .trackedAlert(request.connectVia, request.selectedInterface, request.screen,
                          request.server ? request.server->name : QString());
    case Kind::NoSubscription:
        return AccountAlerts(m_environment).genericError();
    case Kind::PasswordChanged:
        return AccountAlerts(m_environment).passwordChanged(screen, m_environment.eventTracker());
    case Kind::AccountExpired:
    case Kind::AccountDisabled:
        if (std::optional<AlertDescription> alert = AccountAlerts(m_environment).forAccountError(error.code))
            return std::move(*alert);
        break;
    case Kind::DedicatedProtocol:
        return ConnectionAlerts(m_environment).dedicatedProtocolNotSupported(PreservedPreferences(), nullptr);
    case Kind::Error:
        break;
    }
    return GenericAlerts(m_environment).error(AlertError::from(error));
}

void ConnectRefusalAlerts::show(const std::optional<EngineError>& error, const KeelConnectRequest& request,
                                AppScreen screen) const {
    if (!error)
        return;
    qCInfo(lcAlerts) << "connect refused with code" << error->code;
    Alert(m_presenter, m_environment).show(alertFor(*error, request, screen));
}

void ConnectRefusalAlerts::attach(KeelConnectRequest& request, AppScreen screen, OwnHandling own) const {
    KeelConnectRequest plain = request;
    plain.completion = nullptr;
    request.completion = [mapper = *this, plain = std::move(plain), screen, own = std::move(own),
                          previous = std::move(request.completion)](std::optional<EngineError> error) {
        if (previous)
            previous(error);
        if (!error || (own && own(*error)))
            return;
        // Completions arrive on the SDK's thread; alerts belong to the main one.
        Dispatch::mainAsync([mapper, plain, screen, error] { mapper.show(error, plain, screen); });
    };
}
