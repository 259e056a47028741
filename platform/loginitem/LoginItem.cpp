#include "LoginItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

Q_LOGGING_CATEGORY(lcLoginItem, "hv.loginitem", QtInfoMsg)

constexpr qsizetype kMaxIdentifierLength = 255;
// A desktop entry is a few lines; anything far larger is not one of ours.
constexpr qint64 kMaxEntrySize = 64 * 1024;

const QString kEntrySuffix = QStringLiteral(".desktop");

// Whether `text` is a desktop entry that the session can start: the first
// group is "[Desktop Entry]" and it holds "Type=Application" and an Exec key.
bool isStartableEntry(const QString& text) {
    bool inMainGroup = false;
    bool sawGroup = false;
    bool isApplication = false;
    bool hasExec = false;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[')) {
            if (!sawGroup && line != QLatin1String("[Desktop Entry]")) {
                return false;
            }
            inMainGroup = !sawGroup;
            sawGroup = true;
            continue;
        }
        if (!sawGroup) {
            return false;
        }
        if (!inMainGroup) {
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) {
            return false;
        }
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Type")) {
            isApplication = value == QLatin1String("Application");
        } else if (key == QLatin1String("Exec")) {
            hasExec = !value.isEmpty();
        }
    }
    return isApplication && hasExec;
}

} // namespace

LoginItem::LoginItem(QString loginItemsDirectory, QString autostartDirectory)
    : loginItemsDirectory_(std::move(loginItemsDirectory)),
      autostartDirectory_(std::move(autostartDirectory)) {}

LoginItem LoginItem::makeDefault() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The base directory specification ignores a relative value.
    if (config.isEmpty() || QDir::isRelativePath(config)) {
        config = QDir::homePath() + QStringLiteral("/.config");
    }
    return LoginItem(QStringLiteral(HV_LOGIN_ITEMS_FULL_DIR), config + QStringLiteral("/autostart"));
}

bool LoginItem::isValidIdentifier(const QString& identifier) {
    if (identifier.isEmpty() || identifier.size() > kMaxIdentifierLength ||
        identifier.contains(QLatin1String(".."))) {
        return false;
    }
    for (qsizetype i = 0; i < identifier.size(); ++i) {
        const QChar c = identifier.at(i);
        const bool alphanumeric =
            (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (!alphanumeric && (i == 0 || (c != u'.' && c != u'_' && c != u'-'))) {
            return false;
        }
    }
    return true;
}

QString LoginItem::shippedEntryPath(const QString& identifier) const {
    return QDir(loginItemsDirectory_).filePath(identifier + kEntrySuffix);
}

QString LoginItem::autostartEntryPath(const QString& identifier) const {
    return QDir(autostartDirectory_).filePath(identifier + kEntrySuffix);
}

bool LoginItem::setEnabled(const QString& identifier, bool enabled) const {
    if (!isValidIdentifier(identifier)) {
        qCWarning(lcLoginItem) << "Not a login item identifier:" << identifier;
        return false;
    }
    return enabled ? enable(identifier) : disable(identifier);
}

bool LoginItem::enable(const QString& identifier) const {
    QFile shipped(shippedEntryPath(identifier));
    if (!shipped.open(QIODevice::ReadOnly)) {
        qCWarning(lcLoginItem) << "No login item" << identifier << "is installed:" << shipped.errorString();
        return false;
    }
    const QByteArray bytes = shipped.read(kMaxEntrySize + 1);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (bytes.size() > kMaxEntrySize || utf8.hasError() || !isStartableEntry(text)) {
        qCWarning(lcLoginItem) << "The installed entry of login item" << identifier
                               << "is not a startable desktop entry";
        return false;
    }
    // Already in place as shipped: nothing to write. The settings are
    // re-applied at launch, at sign-in and after a reset, and the log should
    // show the login item enabled when it was, not at each of those.
    const QString target = autostartEntryPath(identifier);
    if (const QFileInfo present(target); present.isFile() && !present.isSymLink()) {
        QFile current(target);
        if (current.open(QIODevice::ReadOnly) && current.read(kMaxEntrySize + 1) == bytes) {
            return true;
        }
    }
    if (!QDir().mkpath(autostartDirectory_)) {
        qCWarning(lcLoginItem) << "Cannot make the autostart folder" << autostartDirectory_;
        return false;
    }
    // Written whole or not at all, then renamed into place: a link in the
    // entry's place is replaced, not followed.
    QTemporaryFile entry(target + QStringLiteral(".XXXXXX"));
    if (!entry.open() || entry.write(bytes) != bytes.size() || !entry.flush() ||
        !entry.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                              QFileDevice::ReadOther)) {
        qCWarning(lcLoginItem) << "Cannot enable login item" << identifier << ":" << entry.errorString();
        return false;
    }
    if (::rename(QFile::encodeName(entry.fileName()).constData(), QFile::encodeName(target).constData()) !=
        0) {
        qCWarning(lcLoginItem) << "Cannot enable login item" << identifier << ":" << std::strerror(errno);
        return false;
    }
    entry.setAutoRemove(false);
    qCInfo(lcLoginItem) << "Enabled login item" << identifier;
    return true;
}

bool LoginItem::disable(const QString& identifier) const {
    const QString path = autostartEntryPath(identifier);
    // A dangling link counts as present: it is removed too.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        return true;
    }
    if (!QFile::remove(path)) {
        qCWarning(lcLoginItem) << "Cannot disable login item" << identifier;
        return false;
    }
    qCInfo(lcLoginItem) << "Disabled login item" << identifier;
    return true;
}
