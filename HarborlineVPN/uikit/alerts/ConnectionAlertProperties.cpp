#include "ConnectionAlertProperties.h"

namespace ConnectionAlertProperties {

QVariantMap make(KeelTypes::ConnectVia connectVia, KeelTypes::SelectedInterface selectedInterface,
                 KeelTypes::SelectedInterfaceScreen screen, const QString& selectedLocation,
                 const AppPreferences& appPreferences) {
    const std::optional<LastConnection> last = appPreferences.lastConnection();
    return {
        {QStringLiteral("connect_via"), KeelTypes::rawValue(connectVia)},
        {QStringLiteral("selected_interface"), KeelTypes::rawValue(selectedInterface)},
        {QStringLiteral("selected_interface_screen"), KeelTypes::rawValue(screen)},
        {QStringLiteral("selected_location"), selectedLocation},
        {QStringLiteral("currently_connected_location"),
         last && last->server ? last->server->name : QString()},
    };
}

} // namespace ConnectionAlertProperties
