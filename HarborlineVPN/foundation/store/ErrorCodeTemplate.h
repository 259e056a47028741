#pragma once

#include <QString>

// The message of the catalogue's generic entry is a template written for a
// printf-style formatter with one integer argument, the error code
// ("Something went wrong (Error Code %d)"). The template comes from remote
// data, so it is never handed to a formatter: fill() replaces its integer
// placeholders with the code as text.
class ErrorCodeTemplate {
public:
    // `text` with every integer placeholder ("%d", "%i", "%u", with an
    // optional argument position "1$", flags, width and length modifier such
    // as "%ld" or "%lld") replaced by `code` in decimal, and "%%" by "%".
    // Everything else, other conversions ("%s", "%n", "%x") included, is kept
    // as written. The inserted code is never scanned again.
    static QString fill(const QString& text, qint64 code);
};
