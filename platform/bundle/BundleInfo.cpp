#include "BundleInfo.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLoggingCategory>

#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcBundle, "hv.bundle", QtInfoMsg)

const char* const kInfoResource = ":/hv/bundle/Info.json";

QVariantMap loadMainDictionary() {
    QFile file(QString::fromLatin1(kInfoResource));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcBundle) << "The bundle information is missing from this build";
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcBundle) << "The bundle information of this build is not a JSON object:"
                            << error.errorString();
        return {};
    }
    return document.object().toVariantMap();
}

} // namespace

BundleInfo::BundleInfo(QVariantMap values) : m_values(std::move(values)) {}

const BundleInfo& BundleInfo::main() {
    static const BundleInfo info(loadMainDictionary());
    return info;
}

QVariant BundleInfo::object(const QString& key) const {
    return m_values.value(key);
}

QString BundleInfo::value(const QString& key) const {
    const QVariant stored = object(key);
    if (stored.typeId() != QMetaType::QString) {
        return {};
    }
    return stored.toString();
}

std::optional<qint64> BundleInfo::integer(const QString& key) const {
    const QVariant stored = object(key);
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return stored.toLongLong();
    case QMetaType::Double: {
        // JSON numbers arrive as doubles; only whole numbers in range count.
        const double number = stored.toDouble();
        if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > 9.0e15) {
            return std::nullopt;
        }
        return static_cast<qint64>(number);
    }
    default:
        return std::nullopt;
    }
}

QString BundleInfo::releaseCode() const {
    const QVariant stored = object(QString::fromLatin1(ReleaseCodeKey));
    if (stored.typeId() != QMetaType::QString) {
        return QString::fromLatin1(DefaultReleaseCode);
    }
    return stored.toString();
}
