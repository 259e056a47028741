#include "CountryAttributes.h"

#include "EngineLogging.h"

#include <JsonDecoder.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

struct Record {
    QString code;
    CountryAttributes::Entry entry;

    static Record decode(JsonDecoder& decoder) {
        Record record;
        record.code = decoder.string(QStringLiteral("code"));
        const std::optional<qint64> priority = decoder.optionalInteger(QStringLiteral("priority"));
        if (priority && (*priority < INT_MIN || *priority > INT_MAX)) {
            decoder.fail(QStringLiteral("priority"), QStringLiteral("out of range"));
        } else {
            record.entry.priority = static_cast<int>(priority.value_or(0));
        }
        record.entry.p2p = decoder.optionalBoolean(QStringLiteral("p2p")).value_or(false);
        record.entry.quantumResistant =
            decoder.optionalBoolean(QStringLiteral("quantum_resistant")).value_or(false);
        return record;
    }
};

} // namespace

std::optional<CountryAttributes> CountryAttributes::parse(const QByteArray& json, QString* error) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray()) {
        if (error) {
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                  : QStringLiteral("expected an array");
        }
        return std::nullopt;
    }
    CountryAttributes attributes;
    const QJsonArray items = document.array();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto record =
            JsonDecoder::decodeValue<Record>(items.at(i), error, QStringLiteral("[%1]").arg(i));
        if (!record)
            return std::nullopt;
        attributes.entries_.insert(record->code.toUpper(), record->entry);
    }
    return attributes;
}

const CountryAttributes& CountryAttributes::builtIn() {
    static const CountryAttributes attributes = [] {
        QFile file(QStringLiteral(":/engine/countries.json"));
        QString error;
        std::optional<CountryAttributes> parsed;
        if (file.open(QIODevice::ReadOnly)) {
            parsed = parse(file.readAll(), &error);
        } else {
            error = file.errorString();
        }
        if (!parsed) {
            qCWarning(lcEngine).noquote() << "the countries file is unreadable:" << error;
            return CountryAttributes();
        }
        return *parsed;
    }();
    return attributes;
}

CountryAttributes::Entry CountryAttributes::entry(const QString& code) const {
    return entries_.value(code.toUpper());
}
