#include "InvalidPathAnswer.h"

#include <QCoreApplication>
#include <QMetaObject>

ListenerRegistration InvalidPathAnswer::post(std::function<void(const FirebaseError&)> deliver) {
    ListenerRegistration registration([] {});
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [registration, deliver = std::move(deliver)]() mutable {
            if (!registration.isActive())
                return;
            registration.end();
            deliver(FirebaseError::firestore(FirebaseError::InvalidArgument,
                                             QStringLiteral("the path is not a valid collection or document path")));
        },
        Qt::QueuedConnection);
    return registration;
}
