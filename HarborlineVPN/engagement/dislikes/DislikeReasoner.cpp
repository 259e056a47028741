#include "DislikeReasoner.h"

#include <CoreDataService.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>

namespace {

Q_LOGGING_CATEGORY(lcDislikes, "hv.engagement.dislikes", QtInfoMsg)

enum Failure : qint64 { Unreadable = 1, Undecodable = 2, Unwritable = 3 };

} // namespace

QString DislikeReasoner::Storage::filePath() const {
    return QDir(folder).filePath(QString::fromLatin1(FileName));
}

DislikeReasoner::Storage DislikeReasoner::Storage::makeDefault() {
    Storage storage;
    storage.folder = CoreDataService::defaultStoreFolder();
    return storage;
}

std::optional<QList<DislikeReasoner::Reason>> DislikeReasoner::load(const Storage& storage) {
    QFile stored(storage.filePath());
    if (stored.exists()) {
        if (!stored.open(QIODevice::ReadOnly)) {
            report(storage, Unreadable, stored.errorString());
            return std::nullopt;
        }
        QString error;
        if (auto reasons = Reason::listFromJson(stored.readAll(), &error))
            return reasons;
        report(storage, Undecodable, QStringLiteral("the stored reasons do not decode: %1").arg(error));
    }
    QFile builtIn(storage.builtInList);
    if (!builtIn.exists())
        return std::nullopt;
    auto reasons = loadBuiltIn(storage);
    if (!reasons)
        return std::nullopt;
    if (!write(Reason::listToJson(*reasons), storage))
        return std::nullopt;
    return reasons;
}

bool DislikeReasoner::save(const QList<Reason>& reasons, const Storage& storage) {
    return write(Reason::listToJson(reasons), storage);
}

std::optional<QList<DislikeReasoner::Reason>> DislikeReasoner::loadBuiltIn(const Storage& storage) {
    QFile file(storage.builtInList);
    if (!file.open(QIODevice::ReadOnly)) {
        report(storage, Unreadable, file.errorString());
        return std::nullopt;
    }
    QString error;
    auto reasons = Reason::listFromJson(file.readAll(), &error);
    if (!reasons)
        report(storage, Undecodable, QStringLiteral("the built-in reasons do not decode: %1").arg(error));
    return reasons;
}

bool DislikeReasoner::write(const QByteArray& data, const Storage& storage) {
    if (!QDir().mkpath(storage.folder)) {
        report(storage, Unwritable, QStringLiteral("the data folder cannot be created"));
        return false;
    }
    QSaveFile file(storage.filePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        report(storage, Unwritable, file.errorString());
        return false;
    }
    return true;
}

void DislikeReasoner::report(const Storage& storage, qint64 code, const QString& description) {
    qCWarning(lcDislikes) << "dislike reasons:" << description;
    storage.errors.capture(ReportedError{QString::fromLatin1(ErrorDomain), code, description});
}
