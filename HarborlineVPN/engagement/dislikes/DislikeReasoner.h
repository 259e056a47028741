#pragma once

#include "DislikeReason.h"
#include "ErrorSender.h"

#include <QList>
#include <QString>

#include <optional>

// The store of the reasons the rating sheet offers after a thumbs-down:
// "DislikeReasons.json" in the application's data folder, first copied from
// the list built into the application, then replaced by every save (the
// remote list arrives that way). Nothing is kept in memory; main thread.
//
// A stored copy that does not decode is reported, replaced by the built-in
// list and that list is returned. The folder is created when missing;
// writes go through a temporary file, so a failed write leaves the old copy.
class DislikeReasoner {
public:
    using Reason = DislikeReason;

    static constexpr const char* FileName = "DislikeReasons.json";
    static constexpr const char* BuiltInList = ":/engagement/DislikeReasons.json";
    static constexpr const char* ErrorDomain = "HarborlineVPN.DislikeReasons";

    // Where the lists are and where failures go.
    struct Storage {
        QString folder;                   // the application's data folder
        QString builtInList = QString::fromLatin1(BuiltInList);
        ErrorSender errors;

        QString filePath() const;
        static Storage makeDefault();
    };

    // The stored list; none when neither it nor the built-in list decodes
    // or the first copy cannot be written.
    static std::optional<QList<Reason>> load(const Storage& storage = Storage::makeDefault());
    // Replaces the stored list; false (after a report) when it could not be
    // written.
    static bool save(const QList<Reason>& reasons, const Storage& storage = Storage::makeDefault());

private:
    static std::optional<QList<Reason>> loadBuiltIn(const Storage& storage);
    static bool write(const QByteArray& data, const Storage& storage);
    static void report(const Storage& storage, qint64 code, const QString& description);
};
