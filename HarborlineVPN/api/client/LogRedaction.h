#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>

// What of a request or a reply may appear in a log line or an error report.
// Tokens, passwords, authorization codes, cipher texts and e-mail addresses
// never do; neither does a URL's query (it carries the user name and the
// device id).
class LogRedaction {
public:
    // A reply body for a log line: its JSON shape with numbers, Booleans and
    // nulls as sent, but every text replaced by "<text>" except those under
    // the keys "message", "status" and "result" (and those too when they
    // hold an "@"). Data that is not JSON shows only its size.
    static QString describeBody(const QByteArray& data);

    // Scheme, host, port and path of the URL: no user information, no query
    // and no fragment.
    static QString withoutQuery(const QUrl& url);

    // The entries of a JSON request body that may go with an error report:
    // those with text, number or Boolean values whose key names no secret
    // or personal value (password, token, code, key, secret, auth, cookie,
    // session, e-mail, user name, message) and whose text holds no "@".
    // Empty for a body that is not a JSON object.
    static QVariantMap safeBodyEntries(const QByteArray& body);
};
