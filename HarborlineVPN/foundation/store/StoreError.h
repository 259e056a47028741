#pragma once

#include <QString>

// A failure of the data store, as it is reported to the error-reporting hub:
// a domain, a numeric code and a description.
struct StoreError {
    enum Code {
        // The store file could not be opened, checked or brought to the
        // current schema.
        StoreUnavailable = 1,
        // An unusable store was moved aside and an empty one made in its place.
        StoreRecreated = 2,
        // Committing the context's changes failed.
        SaveFailed = 3,
    };

    static constexpr const char* Domain = "HarborlineVPN.store";

    int code = 0;
    QString description;

    QString domain() const { return QString::fromLatin1(Domain); }
};
