#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The web engine (QtWebEngine) lives in a module of its own that is loaded
// with the first web view made: a program that shows no web page never maps
// the engine's libraries, and Chromium starts only with the first page.
//
// The module resolves the web-view interface (WebView, Clock, ScopedTimer,
// the web-view log) from the program that loads it; the program exports
// those (see engine/webengine.dynlist) and has them linked in.
class WebEngineModule {
public:
    static constexpr const char* FileName = "libhv_webengine.so";
    // What the module exports.
    static constexpr const char* ConfigureSymbol = "hv_webengine_configure";
    static constexpr const char* MakeSymbol = "hv_webengine_make";

    // Installs a factory maker that loads the module from the first of
    // `paths` that exists when the first web view is made, registers
    // `schemes` (the application's own URL schemes) with the engine and
    // trusts `authoritiesPem` besides the system's authorities. While
    // Chromium's sandbox cannot start in this process (WebEngineSandbox),
    // it loads nothing and makes no view (NoView::RootWithSandbox), saying
    // so once on the log.
    static void install(QStringList paths, QStringList schemes, QByteArray authoritiesPem = {});

    // Next to the program (a build tree), then in `installedFolder` given
    // relative to the program's folder (an installed tree).
    static QStringList pathsBesideProgram(const QString& installedFolder);

    // True once the module is loaded in this process.
    static bool isLoaded();
};
