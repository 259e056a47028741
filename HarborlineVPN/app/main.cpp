// HarborlineVPN: the window and tray application. Everything it is made of is
// built by AppComposition; main() only records when the process started and
// runs the event loop.
#include "AppComposition.h"
#include "LaunchTime.h"
#include "ScreenPages.h"

#include <QApplication>

int main(int argc, char** argv) {
    LaunchTime::recordStart();
    // The web pages of the sign-in and account screens (QtWebEngine) share
    // the application's GL contexts; this must be set before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    registerWebSchemes();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HarborlineVPN"));
    QApplication::setStyle(QStringLiteral("Fusion"));

    AppComposition composition;
    if (!composition.start()) {
        return 0;
    }
    return QApplication::exec();
}
