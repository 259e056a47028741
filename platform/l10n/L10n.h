#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// User-visible texts are looked up by dotted keys ("alert.password.changed.title")
// in id-based Qt translation tables (compiled .qm files, embedded as
// resources). A key with no text shows the key itself.
//
// Adding a text: add one line to translations/harborlinevpn_en.ts (and to the
// other languages' tables), e.g.
//   <message id="alert.password.changed.title"><translation>Password changed</translation></message>
// The build compiles the tables with lrelease; nothing else needs changing.
// A new language is a new translations/harborlinevpn_<language>.ts listed in
// this folder's CMakeLists.txt.
//
// Texts written as formats use "%1", "%2"... for their arguments; "%@" also
// works and takes the next argument in order (some keys carry it).
//
// The tables are loaded on first use (the system's language over English);
// install() chooses the language and also installs the tables into the
// application, so that qtTrId() sees them too.
namespace L10n {

// The text for `key` in the current language.
QString text(const char* key);
QString text(const QString& key);
// The text with "%1", "%2"... replaced by `args` in order. The arguments are
// plain text and are never read as format directives.
QString format(const char* key, const QStringList& args);

// Installs the table for `language` ("en", "de", ...; empty = the system's
// language, falling back to English). Returns false when no table exists for
// that language (English is then used).
bool install(const QString& language = {});

// The languages the application ships tables for.
QStringList availableLanguages();

} // namespace L10n
