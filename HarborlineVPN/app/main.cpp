// HarborlineVPN: the window and tray application. Everything it is made of is
// built by AppComposition; main() only records when the process started and
// runs the event loop.
#include "AppComposition.h"
#include "LaunchTime.h"

#include <QApplication>

int main(int argc, char** argv) {
    LaunchTime::recordStart();
    // The web pages (QtWebEngine, loaded with the first one) share the
    // application's GL contexts; the engine cannot start without the shared
    // context, and it must be asked for before the application is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HarborlineVPN"));
    QApplication::setStyle(QStringLiteral("Fusion"));

    AppComposition composition;
    if (!composition.start()) {
        return 0;
    }
    return QApplication::exec();
}
