#pragma once

#include "EngineUiHooks.h"
#include "ProtocolAlertConfig.h"

#include <functional>

class QWidget;

// The engine's request for the protocol-information sheet, carried out on
// the main thread: the request arrives on the thread of the connect call.
// The sheet shows the title key's text, the details key's text filled with
// the name of the user's selected protocol, and "ok".
namespace ProtocolSheetHooks {

// Hooks that present the sheet on the window `host` gives (the active main
// window when it gives none).
EngineUiHooks make(std::function<QWidget*()> host = {});
// Installs make(host) as the engine's shared hooks.
void install(std::function<QWidget*()> host = {});

// The sheet's configuration for the two keys, with the selected protocol
// read from the per-user settings.
ProtocolAlertConfig informationConfig(const QString& titleKey, const QString& detailsKey);

} // namespace ProtocolSheetHooks
