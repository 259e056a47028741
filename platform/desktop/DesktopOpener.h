#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Hands an address to the desktop's opener (xdg-open), which starts the
// user's browser or the scheme's handler. The address is passed as one
// argument, never through a shell, and the opener's own output is
// discarded: a signed link's query never reaches a log.
//
// `done` hears on the main thread whether the address was opened: false
// when no opener is installed, it could not start, or it ended with a
// failure (no browser, no handler).
class DesktopOpener {
public:
    using Done = std::function<void(bool opened)>;

    explicit DesktopOpener(QString program = QStringLiteral("xdg-open"));

    void open(const QUrl& url, Done done) const;

private:
    QString m_program;
};
