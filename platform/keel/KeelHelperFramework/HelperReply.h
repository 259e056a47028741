#pragma once

#include <QString>
#include <QtGlobal>

// What the helper tool answered to one request: a number (the exit status of
// the program that decided, -1 for a refused request), a text (its version),
// or no answer at all (not reachable, refused the client, went away, timed out).
struct HelperReply {
    enum class Kind { Number, Text, Failed };

    Kind kind = Kind::Failed;
    qint64 number = -1;
    QString text;

    static HelperReply fromNumber(qint64 value) { return {Kind::Number, value, {}}; }
    static HelperReply fromText(const QString& value) { return {Kind::Text, -1, value}; }
    static HelperReply failed() { return {}; }

    bool isNumber(qint64 value) const { return kind == Kind::Number && number == value; }
};
