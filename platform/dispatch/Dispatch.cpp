#include "Dispatch.h"

#include "DispatchLog.h"

#include <QCoreApplication>
#include <QThread>

namespace Dispatch {

bool isMainThread() {
    const auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void mainAsync(std::function<void()> fn) {
    auto* app = QCoreApplication::instance();
    if (!app) {
        qCWarning(lcDispatch) << "no application object: work for the main queue is dropped";
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void mainAsyncAfter(std::chrono::milliseconds delay, std::function<void()> fn, Clock& clock) {
    clock.schedule(delay, [fn = std::move(fn)]() mutable {
        if (isMainThread()) {
            fn();
        } else {
            mainAsync(std::move(fn));
        }
    });
}

void mainSync(const std::function<void()>& fn) {
    auto* app = QCoreApplication::instance();
    if (!app || isMainThread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(
        app, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

} // namespace Dispatch
