#pragma once

#include "AppPreferences.h"
#include "KeelTypes.h"

#include <QString>
#include <QVariantMap>

// The analytics properties of a connect the user asked for, sent with the
// connection alerts' events: "connect_via", "selected_interface",
// "selected_interface_screen" (raw texts), "selected_location" (the chosen
// location's name) and "currently_connected_location" (the location of the
// stored last connection; empty when there is none).
namespace ConnectionAlertProperties {

QVariantMap make(KeelTypes::ConnectVia connectVia, KeelTypes::SelectedInterface selectedInterface,
                 KeelTypes::SelectedInterfaceScreen screen, const QString& selectedLocation,
                 const AppPreferences& appPreferences = AppPreferences());

} // namespace ConnectionAlertProperties
