// HarborlineVPN: the window and tray application. Everything it is made of is
// built by AppComposition; main() only records when the process started and
// runs the event loop.
#include "AppComposition.h"
#include "LaunchTime.h"

#include <GlobalShareContext.h>

#include <QApplication>

int main(int argc, char** argv) {
    LaunchTime::recordStart();
    // The web pages (QtWebEngine, loaded with the first one) draw through
    // Qt's shared GL context, which must be asked for before the application
    // is made; it is only reserved here and created when the engine is
    // loaded (WebEngineModule), so that a run without a web page never pays
    // for a GL context.
    GlobalShareContext::reserve();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HarborlineVPN"));
    QApplication::setStyle(QStringLiteral("Fusion"));

    AppComposition composition;
    if (!composition.start()) {
        return 0;
    }
    return QApplication::exec();
}
