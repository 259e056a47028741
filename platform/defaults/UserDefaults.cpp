#include "UserDefaults.h"

#include "DefaultsFileFormat.h"
#include "DefaultsValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <QStandardPaths>

#include <cmath>
#include <limits>
#include <mutex>

Q_LOGGING_CATEGORY(lcDefaults, "hv.defaults", QtInfoMsg)

namespace {

const QString kFileName = QStringLiteral("user-defaults.json");
const QString kFolderName = QStringLiteral("HarborlineVPN");

std::mutex standardMutex;
std::shared_ptr<UserDefaults>& standardStore() {
    static std::shared_ptr<UserDefaults> store;
    return store;
}

// Text that reads as a truth value or a number, as the typed readers accept it.
std::optional<double> numberFromText(const QString& text) {
    const QString trimmed = text.trimmed().toLower();
    if (trimmed == QLatin1String("true") || trimmed == QLatin1String("yes"))
        return 1.0;
    if (trimmed == QLatin1String("false") || trimmed == QLatin1String("no"))
        return 0.0;
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

std::optional<double> asDouble(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case QMetaType::LongLong:
        return static_cast<double>(value.toLongLong());
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return numberFromText(value.toString());
    default:
        return std::nullopt;
    }
}

// Whole part of `number`, clamped to the 64-bit range (0 for NaN).
qint64 truncated(double number) {
    if (std::isnan(number))
        return 0;
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (number >= limit)
        return std::numeric_limits<qint64>::max();
    if (number < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(number);
}

} // namespace

struct UserDefaults::State {
    mutable QMutex mutex;
    QString filePath;
    QVariantMap values;

    // The writer: changes land in `values` at once; the writer thread saves
    // the latest of them, so that many changes in a row cost one write.
    std::mutex writeMutex;
    std::condition_variable writeWake;
    std::condition_variable written;
    std::optional<QVariantMap> pending; // the values still to be written
    quint64 requested = 0;              // changes handed to the writer
    quint64 done = 0;                   // changes the file holds
    bool stopping = false;
    std::thread writer;

    void load();
    void removeStaleTemporaryCopies() const;
    void moveAside(const QString& reason);
    // Hands the current values to the writer. Call with `mutex` held.
    void save();
    void writeLoop();
    void synchronize();
    static void writeFile(const QString& filePath, const QVariantMap& values);
};

void UserDefaults::State::load() {
    removeStaleTemporaryCopies();
    QFile file(filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDefaults) << "cannot read the settings file" << filePath << file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QString error;
    auto decoded = DefaultsFileFormat::decode(bytes, &error);
    if (!decoded) {
        moveAside(error);
        return;
    }
    values = std::move(*decoded);
}

// A save writes a temporary copy beside the file ("<file>.XXXXXX") and
// renames it over the file; a writer killed in between leaves the copy.
// Copies untouched for a while belong to no save in progress.
void UserDefaults::State::removeStaleTemporaryCopies() const {
    const QFileInfo info(filePath);
    const QDir folder = info.absoluteDir();
    if (!folder.exists())
        return;
    const QRegularExpression copyName(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$")
                                          .arg(QRegularExpression::escape(info.fileName())));
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-StaleTemporaryCopySeconds);
    const QStringList candidates =
        folder.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : candidates) {
        if (!copyName.match(name).hasMatch())
            continue;
        const QFileInfo copy(folder.filePath(name));
        if (copy.lastModified().toUTC() >= staleBefore)
            continue;
        if (QFile::remove(copy.filePath()))
            qCInfo(lcDefaults) << "removed a temporary copy left by an interrupted save:" << name;
    }
}

void UserDefaults::State::moveAside(const QString& reason) {
    const QString stem = filePath + QStringLiteral(".corrupt-") +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    QString aside = stem;
    for (int n = 2; QFile::exists(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(filePath, aside)) {
        qCWarning(lcDefaults).noquote()
            << QStringLiteral("the settings file %1 is damaged (%2); moved it to %3 and starting empty")
                   .arg(filePath, reason, aside);
    } else {
        QFile::remove(filePath);
        qCWarning(lcDefaults).noquote()
            << QStringLiteral(
                   "the settings file %1 is damaged (%2) and could not be moved aside; removed it and "
                   "starting empty")
                   .arg(filePath, reason);
    }
}

void UserDefaults::State::save() {
    if (filePath.isEmpty())
        return;
    std::lock_guard lock(writeMutex);
    // A copy of the map shares its values: nothing is encoded here.
    pending = values;
    ++requested;
    if (!writer.joinable())
        writer = std::thread([this] { writeLoop(); });
    writeWake.notify_one();
}

void UserDefaults::State::writeLoop() {
    std::unique_lock lock(writeMutex);
    for (;;) {
        writeWake.wait(lock, [this] { return stopping || pending.has_value(); });
        if (!pending) {
            if (stopping)
                return;
            continue;
        }
        const QVariantMap snapshot = std::move(*pending);
        pending.reset();
        const quint64 generation = requested;
        lock.unlock();
        writeFile(filePath, snapshot);
        lock.lock();
        done = generation;
        written.notify_all();
    }
}

void UserDefaults::State::synchronize() {
    std::unique_lock lock(writeMutex);
    const quint64 target = requested;
    written.wait(lock, [&] { return done >= target; });
}

void UserDefaults::State::writeFile(const QString& filePath, const QVariantMap& values) {
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        qCWarning(lcDefaults) << "cannot create the settings folder" << folder;
        return;
    }
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcDefaults) << "cannot write the settings file" << filePath << file.errorString();
        return;
    }
    file.write(DefaultsFileFormat::encode(values));
    if (!file.commit()) {
        qCWarning(lcDefaults) << "cannot write the settings file" << filePath << file.errorString();
    }
}

UserDefaults::UserDefaults() : state_(std::make_unique<State>()) {}

UserDefaults::UserDefaults(QString filePath) : state_(std::make_unique<State>()) {
    state_->filePath = std::move(filePath);
    state_->load();
}

UserDefaults::~UserDefaults() {
    // Everything stored reaches the file before the store goes.
    state_->synchronize();
    {
        std::lock_guard lock(state_->writeMutex);
        state_->stopping = true;
    }
    state_->writeWake.notify_all();
    if (state_->writer.joinable())
        state_->writer.join();
}

void UserDefaults::synchronize() {
    state_->synchronize();
}

UserDefaults& UserDefaults::standard() {
    std::lock_guard lock(standardMutex);
    auto& store = standardStore();
    if (!store)
        store = std::make_shared<UserDefaults>(standardFilePath());
    return *store;
}

void UserDefaults::setStandard(std::shared_ptr<UserDefaults> store) {
    std::lock_guard lock(standardMutex);
    standardStore() = std::move(store);
}

QString UserDefaults::standardFilePath() {
    const QString home = qEnvironmentVariable("HARBORLINEVPN_HOME");
    const QString configRoot = home.isEmpty()
                                   ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                   : home + QStringLiteral("/config");
    return configRoot + QLatin1Char('/') + kFolderName + QLatin1Char('/') + kFileName;
}

QVariant UserDefaults::object(const QString& key) const {
    QMutexLocker lock(&state_->mutex);
    return state_->values.value(key);
}

void UserDefaults::set(const QString& key, const QVariant& value) {
    if (value.isNull()) {
        remove(key);
        return;
    }
    QString why;
    auto stored = DefaultsValue::normalized(value, false, &why);
    if (!stored) {
        qCWarning(lcDefaults).noquote() << "refused to store" << key << "-" << why;
        return;
    }
    QMutexLocker lock(&state_->mutex);
    state_->values.insert(key, std::move(*stored));
    state_->save();
}

void UserDefaults::remove(const QString& key) {
    QMutexLocker lock(&state_->mutex);
    if (state_->values.remove(key) > 0)
        state_->save();
}

bool UserDefaults::contains(const QString& key) const {
    QMutexLocker lock(&state_->mutex);
    return state_->values.contains(key);
}

QStringList UserDefaults::keys() const {
    QMutexLocker lock(&state_->mutex);
    return state_->values.keys();
}

void UserDefaults::clear() {
    QMutexLocker lock(&state_->mutex);
    state_->values.clear();
    state_->save();
}

std::optional<QString> UserDefaults::string(const QString& key) const {
    const QVariant value = object(key);
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Bool: // a Boolean is the number 1 or 0
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return std::nullopt;
    }
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const {
    const QVariant value = object(key);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

std::optional<QVariantList> UserDefaults::array(const QString& key) const {
    const QVariant value = object(key);
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return value.toList();
}

std::optional<QVariantMap> UserDefaults::dictionary(const QString& key) const {
    const QVariant value = object(key);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value.toMap();
}

std::optional<QDateTime> UserDefaults::date(const QString& key) const {
    const QVariant value = object(key);
    if (value.typeId() != QMetaType::QDateTime)
        return std::nullopt;
    return value.toDateTime();
}

bool UserDefaults::boolean(const QString& key) const {
    const auto number = asDouble(object(key));
    return number && *number != 0.0;
}

qint64 UserDefaults::integer(const QString& key) const {
    const QVariant value = object(key);
    if (value.typeId() == QMetaType::LongLong)
        return value.toLongLong();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qlonglong exact = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return exact;
    }
    return truncated(asDouble(value).value_or(0.0));
}

double UserDefaults::doubleValue(const QString& key) const {
    return asDouble(object(key)).value_or(0.0);
}

QVariant UserDefaults::nullPlaceholder() {
    return DefaultsValue::nullPlaceholder();
}

bool UserDefaults::isNullPlaceholder(const QVariant& value) {
    return DefaultsValue::isNullPlaceholder(value);
}

QString UserDefaults::filePath() const {
    return state_->filePath;
}
