// HarborlineVPN: the window and tray application. Everything it is made of is
// built by AppComposition; main() only records when the process started and
// runs the event loop.
#include "AppComposition.h"
#include "LaunchTime.h"

#include <QApplication>

int main(int argc, char** argv) {
    LaunchTime::recordStart();
    // No GL context is shared for the web pages (Qt::AA_ShareOpenGLContexts):
    // made at start-up it maps the GL driver before the first paint (under a
    // software GL, twice the memory of the whole window). The web engine,
    // loaded with the first page, then composes its pages in software.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HarborlineVPN"));
    QApplication::setStyle(QStringLiteral("Fusion"));

    AppComposition composition;
    if (!composition.start()) {
        return 0;
    }
    return QApplication::exec();
}
