#pragma once

#include <QString>

// The programs that start when the user logs in.
//
// A login item is known by its bundle identifier: its desktop entry,
// "<identifier>.desktop", is shipped in the login-items folder. Enabling the
// item copies that entry into the user's autostart folder, where the desktop
// session starts it at log-in; disabling removes the copy.
class LoginItem {
public:
    LoginItem(QString loginItemsDirectory, QString autostartDirectory);

    // The installed login-items folder and the user's autostart folder
    // ("$XDG_CONFIG_HOME/autostart", else "~/.config/autostart").
    static LoginItem makeDefault();

    // Enables or disables the login item `identifier`. True on success:
    // disabling an item that is not enabled succeeds. Fails (logged) for an
    // identifier that is not a bundle identifier, a missing or malformed
    // shipped entry, or a file that cannot be written or removed.
    bool setEnabled(const QString& identifier, bool enabled) const;

    // Whether `identifier` can name a login item: letters, digits, '.', '_'
    // and '-', starting with a letter or digit, no "..", at most 255 long.
    static bool isValidIdentifier(const QString& identifier);

    QString shippedEntryPath(const QString& identifier) const;
    QString autostartEntryPath(const QString& identifier) const;

private:
    bool enable(const QString& identifier) const;
    bool disable(const QString& identifier) const;

    QString loginItemsDirectory_;
    QString autostartDirectory_;
};
