// The yardstick of the start-up benchmark: the smallest Qt Widgets program
// that opens a window, linked with the same first-paint reporter as the
// application.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(400, 600);
    window.show();
    return app.exec();
}
