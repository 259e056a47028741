#pragma once

#include <QUrl>

#include <functional>

// The application's standard query items of a web link (version, platform,
// campaign, theme and locale). The UI kit forms them, from the appearance and
// the language the user sees, and installs its function here at start-up, so
// that the stores below it can decorate the links they build. Until then
// links are returned as they are.
class AppQueryItems {
public:
    using Provider = std::function<QUrl(const QUrl&)>;

    // `url` with the application's query items appended after its own.
    static QUrl appendedTo(const QUrl& url);

    // Installs the function that appends them; an empty one uninstalls it.
    static void setProvider(Provider provider);
};
