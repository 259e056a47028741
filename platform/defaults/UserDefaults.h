#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

// A typed key-value store for the user's settings: the application's
// "user defaults".
//
// Values keep their kind across a reload of the file: data (QByteArray),
// text (QString), integer (qint64), double, Boolean, date (QDateTime),
// array (QVariantList of such values) and dictionary (QVariantMap of such
// values). Readers branch on the kind, so a key that holds text reads as no
// data, and so on. set() stores values in one form per kind: every integer
// type as qlonglong, float as double, QStringList as an array of text, dates
// in UTC (to the millisecond); object() returns that form.
//
// The standard store is a file in the user's configuration folder (or below
// $HARBORLINEVPN_HOME when that is set). A change is in the store at once;
// the file is written off the caller's thread, one write for the latest of
// a run of changes, atomically (write to a temporary file, then rename), so
// that a crash leaves the old or the new file, never a damaged one.
// synchronize() waits until the file holds every change made before it (the
// quit road calls it; the destructor does too). A corrupt or truncated
// file is moved aside, reported once on the log, and reads as empty.
// All methods are thread-safe.
class UserDefaults {
public:
    // A store kept in memory only (no file): for tests and previews.
    UserDefaults();
    // A save that has not touched its temporary copy for this long was
    // interrupted; loading removes such copies.
    static constexpr int StaleTemporaryCopySeconds = 60;

    // A store backed by the file at `filePath` (created on the first write).
    // Loading removes the stale temporary copies of interrupted saves.
    explicit UserDefaults(QString filePath);
    ~UserDefaults();

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The process's store. Tests may replace it with setStandard().
    static UserDefaults& standard();
    static void setStandard(std::shared_ptr<UserDefaults> store);
    // The file the standard store lives in when nothing replaced it.
    static QString standardFilePath();

    // The stored value as it was stored, or an invalid QVariant when absent.
    QVariant object(const QString& key) const;
    // Stores `value` under `key`. An invalid (or null) QVariant removes the key.
    // Values of any other kind than the ones listed above are refused (logged).
    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);
    bool contains(const QString& key) const;
    QStringList keys() const;
    // Removes every key (used by tests and by a full reset).
    void clear();

    // Typed readers. They return none (or the zero value) when the key is
    // absent or holds a value of another kind, with the conversions that
    // callers rely on:
    // - string(): text; a stored number also reads as its decimal text.
    // - boolean(), integer(), doubleValue(): a Boolean or number; text that
    //   reads as a number ("1", "true", "YES") converts; anything else is
    //   false / 0.
    std::optional<QString> string(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    std::optional<QVariantList> array(const QString& key) const;
    std::optional<QVariantMap> dictionary(const QString& key) const;
    std::optional<QDateTime> date(const QString& key) const;
    bool boolean(const QString& key) const;
    qint64 integer(const QString& key) const;
    double doubleValue(const QString& key) const;

    // Convenience writers.
    void setString(const QString& key, const QString& value) { set(key, value); }
    void setData(const QString& key, const QByteArray& value) { set(key, value); }
    void setBoolean(const QString& key, bool value) { set(key, value); }
    void setInteger(const QString& key, qint64 value) { set(key, value); }
    void setDouble(const QString& key, double value) { set(key, value); }

    // The placeholder kept in an array (or dictionary) where an element has
    // no value, e.g. a record that failed to encode. It is a kind of its own:
    // no typed reader accepts it, and it survives a reload. At the top level
    // it is a null QVariant, so set() with it removes the key.
    static QVariant nullPlaceholder();
    static bool isNullPlaceholder(const QVariant& value);

    // Waits until the file holds every change stored before the call. At
    // once for an in-memory store.
    void synchronize();

    // The file this store writes, empty for an in-memory store.
    QString filePath() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
