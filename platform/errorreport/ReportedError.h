#pragma once

#include <QString>

// An error as the error-reporting client sends it: the domain it belongs
// to, its numeric code and its description.
struct ReportedError {
    QString domain;
    qint64 code = 0;
    QString description;

    bool operator==(const ReportedError&) const = default;
};
