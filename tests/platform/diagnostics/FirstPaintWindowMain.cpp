// A program for the first-paint tests: linked with the reporter, it opens a
// window, or with an argument misbehaves in the way the test names.
//   (none)        show a window
//   --exit N      end with status N before any window
//   --no-window   run without ever showing a window
//   --env         print whether the report variable is still set, then show a window
//   --quit-after-paint  show a window and end once it has been painted
#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

class Window : public QWidget {
public:
    bool quitAfterPaint = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (quitAfterPaint) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    const QString mode = arguments.value(0);
    if (mode == QLatin1String("--exit")) {
        return arguments.value(1).toInt();
    }
    if (mode == QLatin1String("--env")) {
        QTextStream(stdout) << (qEnvironmentVariableIsSet("HV_FIRST_PAINT_FD") ? "set" : "unset") << Qt::endl;
    }
    Window window;
    window.quitAfterPaint = mode == QLatin1String("--quit-after-paint");
    window.resize(120, 80);
    if (mode != QLatin1String("--no-window")) {
        window.show();
    }
    return app.exec();
}
