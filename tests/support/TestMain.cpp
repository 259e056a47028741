// Test entry point shared by every test executable: a Qt application object
// (offscreen) so that event-loop code can run, and a private home folder so
// that no test touches the developer's own settings.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir home;
    if (!home.isValid()) {
        return EXIT_FAILURE;
    }
    qputenv("HARBORLINEVPN_HOME", home.path().toUtf8());

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("HarborlineVPN-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("HarborlineVPN-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
