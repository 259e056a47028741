#pragma once

#include <PackageOpening.h>

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QStringList>

// Stands in for the desktop's package handler: records what it is handed
// (and the file's bytes at that moment) and answers `outcome` from the
// event loop.
class RecordingPackageOpener : public PackageOpening {
public:
    void open(const QString& packagePath, const QString& mimeType, Done done) override {
        paths.append(packagePath);
        types.append(mimeType);
        QFile file(packagePath);
        bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const Outcome answer = outcome;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [done, answer] { done(answer); }, Qt::QueuedConnection);
    }

    Outcome outcome = Outcome::Opened;
    QStringList paths;
    QStringList types;
    QByteArray bytes;
};
