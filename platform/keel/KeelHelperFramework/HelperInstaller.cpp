#include "HelperInstaller.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

void HelperInstaller::start(Progress onProgress, Finished onFinished) {
    QTimer::singleShot(0, QAbstractEventDispatcher::instance(),
                       [this, onProgress = std::move(onProgress), onFinished = std::move(onFinished)] {
                           if (onProgress) {
                               onProgress(QStringLiteral("installing the helper"));
                           }
                           QString error;
                           const bool installed = install(&error);
                           if (onFinished) {
                               onFinished(installed, error);
                           }
                       });
}
