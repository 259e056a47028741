#include "ErrorReportSdk.h"

#include <QCoreApplication>

#include <mutex>

namespace {

std::mutex hubMutex;
std::shared_ptr<ErrorReportHub> hubStorage;

void releaseHub() {
    std::lock_guard lock(hubMutex);
    hubStorage.reset();
}

}  // namespace

void ErrorReportSdk::start(const std::function<void(ErrorReportOptions&)>& configure) {
    ErrorReportOptions options;
    configure(options);
    currentHub()->start(options);
}

void ErrorReportSdk::configureScope(const std::function<void(ErrorReportScope&)>& configure) {
    currentHub()->configureScope(configure);
}

void ErrorReportSdk::setUser(const std::optional<ErrorReportUser>& user) {
    currentHub()->setUser(user);
}

std::shared_ptr<ErrorReportHub> ErrorReportSdk::currentHub() {
    std::lock_guard lock(hubMutex);
    if (!hubStorage) {
        auto hub = std::make_shared<ErrorReportHub>();
        if (QCoreApplication* app = QCoreApplication::instance()) {
            hub->moveToThread(app->thread());
            // The hub's network objects must go before the application.
            qAddPostRoutine(releaseHub);
        }
        hubStorage = std::move(hub);
    }
    return hubStorage;
}

void ErrorReportSdk::setCurrentHub(std::shared_ptr<ErrorReportHub> hub) {
    std::lock_guard lock(hubMutex);
    hubStorage = std::move(hub);
}
