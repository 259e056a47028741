#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

struct EngineError;
struct RequestError;

// An error as the error alert shows it: domain, code, the user text and the
// user-info entries that shape the alert (a recovery suggestion shown below
// the text, recovery options as the buttons, and a recovery value whose
// first text may be a web link the first button opens).
struct AlertError {
    static constexpr const char* RecoverySuggestionKey = "recoverySuggestion";
    static constexpr const char* RecoveryOptionsKey = "recoveryOptions";
    static constexpr const char* RecoveryAttempterKey = "recoveryAttempter";

    QString domain;
    qint64 code = 0;
    QString localizedDescription;
    QVariantMap userInfo;

    static AlertError from(const EngineError& error);
    static AlertError from(const RequestError& error);

    // The recovery suggestion; none when absent or not text.
    std::optional<QString> recoverySuggestion() const;
    // The recovery options when they are all texts; else empty.
    QStringList recoveryOptions() const;
    // The link the first button opens: the first text of the recovery value
    // (a list of texts) when that whole text is one http or https link with
    // a host. Anything else (no value, another kind, an empty list, words
    // around the link, another scheme) gives none.
    std::optional<QUrl> recoveryLink() const;
};
