#include "WebEngineModule.h"

#include "GlobalShareContext.h"
#include "WebEngineSandbox.h"
#include "WebView.h"
#include "WebViewLogging.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <memory>

namespace {

using Configure = void (*)(const QStringList* schemes, const QByteArray* authoritiesPem);
using Make = WebView* (*)(const WebViewOptions* options, QWidget* parent);

struct Loaded {
    std::unique_ptr<QLibrary> library;
    Make make = nullptr;
    bool sandboxStopSaid = false;
};

Loaded& loaded() {
    static Loaded instance;
    return instance;
}

Make load(const QStringList& paths, const QStringList& schemes, const QByteArray& authoritiesPem) {
    Loaded& state = loaded();
    if (state.make)
        return state.make;
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        // The engine looks for the shared GL context as it is mapped.
        GlobalShareContext::ensure();
        auto library = std::make_unique<QLibrary>(path);
        // The engine's libraries stay mapped for the rest of the process.
        library->setLoadHints(QLibrary::PreventUnloadHint);
        if (!library->load()) {
            qCWarning(lcWebView) << "the web engine could not be loaded:" << library->errorString();
            continue;
        }
        const auto configure = reinterpret_cast<Configure>(library->resolve(WebEngineModule::ConfigureSymbol));
        const auto make = reinterpret_cast<Make>(library->resolve(WebEngineModule::MakeSymbol));
        if (!configure || !make) {
            qCWarning(lcWebView) << "the web engine module lacks its entry points:" << path;
            continue;
        }
        configure(&schemes, &authoritiesPem);
        state.library = std::move(library);
        state.make = make;
        qCInfo(lcWebView) << "loaded the web engine";
        return make;
    }
    qCWarning(lcWebView) << "no web engine module found in" << paths;
    return nullptr;
}

// Chromium would end the program as it starts: the module is not loaded.
std::optional<WebViewFactory::NoView> stoppedBySandbox() {
    Loaded& state = loaded();
    if (state.make || !WebEngineSandbox::stopsEngine(WebEngineSandbox::current()))
        return std::nullopt;
    if (!state.sandboxStopSaid) {
        state.sandboxStopSaid = true;
        qCWarning(lcWebView) << "Chromium's sandbox cannot start for root or a set-id program, and it is on:"
                             << "no web page is shown";
    }
    return WebViewFactory::NoView::RootWithSandbox;
}

} // namespace

void WebEngineModule::install(QStringList paths, QStringList schemes, QByteArray authoritiesPem) {
    WebViewFactory::setMaker(
        [paths = std::move(paths), schemes = std::move(schemes),
         authoritiesPem = std::move(authoritiesPem)](const WebViewOptions& options, QWidget* parent) -> WebView* {
            const Make make = load(paths, schemes, authoritiesPem);
            return make ? make(&options, parent) : nullptr;
        },
        stoppedBySandbox);
}

QStringList WebEngineModule::pathsBesideProgram(const QString& installedFolder) {
    const QString folder = QCoreApplication::applicationDirPath();
    return {folder + QLatin1Char('/') + QLatin1String(FileName),
            folder + QLatin1Char('/') + installedFolder + QLatin1Char('/') + QLatin1String(FileName)};
}

bool WebEngineModule::isLoaded() {
    return loaded().make != nullptr;
}
