#include "KeelInventory.h"

#include <JsonDecoder.h>
#include <KeelLogging.h>
#include <KeelProtocol.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

struct DedicatedRecord {
    KeelDedicatedServer server;

    struct Host {
        KeelMultipleDNS host;
        static Host decode(JsonDecoder& decoder) {
            Host h;
            h.host.hostName = decoder.string(QStringLiteral("dns"));
            h.host.protocolName = decoder.string(QStringLiteral("protocol"));
            if (decoder.ok() && h.host.hostName.isEmpty())
                decoder.fail(QStringLiteral("dns"), QStringLiteral("must not be empty"));
            if (decoder.ok() && !KeelProtocol::fromText(h.host.protocolName)) {
                decoder.fail(QStringLiteral("protocol"), QStringLiteral("unknown protocol"));
            }
            return h;
        }
    };

    static DedicatedRecord decode(JsonDecoder& decoder) {
        DedicatedRecord record;
        record.server.ip = decoder.string(QStringLiteral("ip"));
        record.server.countryIso = decoder.string(QStringLiteral("countryIso"));
        for (const Host& h : decoder.list<Host>(QStringLiteral("hosts")))
            record.server.hosts.append(h.host);
        return record;
    }
};

struct AccountRecord {
    QString username;
    QString digest;
    static AccountRecord decode(JsonDecoder& decoder) {
        AccountRecord record;
        record.username = decoder.string(QStringLiteral("username"));
        record.digest = decoder.string(QStringLiteral("passwordSha256")).toLower();
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
        if (decoder.ok() && !hex.match(record.digest).hasMatch()) {
            decoder.fail(QStringLiteral("passwordSha256"), QStringLiteral("must be 64 hex digits"));
        }
        return record;
    }
};

struct RecommendedRecord {
    QString countryIso;
    std::optional<qint64> cityId;
    static RecommendedRecord decode(JsonDecoder& decoder) {
        return RecommendedRecord{decoder.string(QStringLiteral("countryIso")),
                                 decoder.optionalInteger(QStringLiteral("cityId"))};
    }
};

// The root object: everything but the countries, which are decoded one by
// one so that the base latencies can be read beside them.
struct RootRecord {
    qint64 formatVersion = 0;
    std::optional<RecommendedRecord> recommended;
    QStringList smartConnectTags;
    QList<DedicatedRecord> dedicated;
    QList<AccountRecord> accounts;
    KeelSimulationFaults faults;

    static RootRecord decode(JsonDecoder& decoder) {
        RootRecord root;
        root.formatVersion = decoder.integer(QStringLiteral("formatVersion"));
        if (decoder.ok() && root.formatVersion != 1)
            decoder.fail(QStringLiteral("formatVersion"), QStringLiteral("must be 1"));
        decoder.array(QStringLiteral("countries")); // required; decoded separately
        root.recommended = decoder.optionalRecord<RecommendedRecord>(QStringLiteral("recommended"));
        root.smartConnectTags =
            decoder.optionalStringList(QStringLiteral("smartConnectTags")).value_or(QStringList{});
        root.dedicated = decoder.optionalList<DedicatedRecord>(QStringLiteral("dedicatedServers"))
                             .value_or(QList<DedicatedRecord>{});
        root.accounts =
            decoder.optionalList<AccountRecord>(QStringLiteral("accounts")).value_or(QList<AccountRecord>{});
        root.faults = decoder.optionalRecord<KeelSimulationFaults>(QStringLiteral("faults"))
                          .value_or(KeelSimulationFaults{});
        return root;
    }
};

bool setError(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

} // namespace

std::optional<KeelInventory> KeelInventory::parse(const QByteArray& json, QString* error) {
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        setError(error, QStringLiteral("<root>: ") + (parseError.error != QJsonParseError::NoError
                                                          ? parseError.errorString()
                                                          : QStringLiteral("expected an object")));
        return std::nullopt;
    }
    const QJsonObject rootObject = doc.object();
    const auto root = JsonDecoder::decodeValue<RootRecord>(rootObject, error);
    if (!root)
        return std::nullopt;

    KeelInventory inventory;
    const QJsonArray countries = rootObject.value(QStringLiteral("countries")).toArray();
    inventory.countries_.reserve(countries.size());
    for (qsizetype c = 0; c < countries.size(); ++c) {
        const QString path = QStringLiteral("countries[%1]").arg(c);
        auto country = JsonDecoder::decodeValue<KeelCountry>(countries.at(c), error, path);
        if (!country)
            return std::nullopt;
        // The record decoded, so the JSON has the same shape: read each data
        // centre's base latency from it.
        const QJsonArray cities = countries.at(c).toObject().value(QStringLiteral("cities")).toArray();
        for (qsizetype i = 0; i < country->cities.size(); ++i) {
            const QJsonArray centres = cities.at(i).toObject().value(QStringLiteral("dataCenters")).toArray();
            for (qsizetype d = 0; d < country->cities.at(i).dataCenters.size(); ++d) {
                KeelDataCenter& dc = country->cities[i].dataCenters[d];
                JsonDecoder decoder(centres.at(d).toObject(),
                                    path + QStringLiteral(".cities[%1].dataCenters[%2]").arg(i).arg(d));
                const qint64 latency = decoder.integer(QStringLiteral("baseLatencyMs"));
                if (decoder.ok() && (latency < 1 || latency > 60000)) {
                    decoder.fail(QStringLiteral("baseLatencyMs"), QStringLiteral("must be 1 to 60000"));
                }
                if (!decoder.ok()) {
                    setError(error, decoder.error());
                    return std::nullopt;
                }
                if (inventory.baseLatencies_.contains(dc.id)) {
                    setError(error, QStringLiteral("data centre %1 appears twice").arg(dc.id));
                    return std::nullopt;
                }
                inventory.baseLatencies_.insert(dc.id, static_cast<int>(latency));
                dc.latency.reset(); // measured on request, never shipped
            }
            country->cities[i].latency.reset();
        }
        country->latency.reset();
        inventory.countries_.append(std::move(*country));
    }

    if (root->recommended) {
        inventory.recommendedIso_ = root->recommended->countryIso;
        inventory.recommendedCityId_ = root->recommended->cityId;
    }
    inventory.smartConnectTags_ = root->smartConnectTags;
    for (const DedicatedRecord& record : root->dedicated)
        inventory.dedicatedServers_.append(record.server);
    for (const AccountRecord& account : root->accounts)
        inventory.accounts_.insert(account.username, account.digest);
    inventory.faults_ = root->faults;
    if (!inventory.index(error))
        return std::nullopt;
    return inventory;
}

bool KeelInventory::index(QString* error) {
    for (int c = 0; c < countries_.size(); ++c) {
        const KeelCountry& country = countries_.at(c);
        const QString iso = country.iso.toUpper();
        if (countryIndex_.contains(iso))
            return setError(error, QStringLiteral("country %1 appears twice").arg(country.iso));
        countryIndex_.insert(iso, c);
        for (const QString& protocol : country.protocols) {
            if (!KeelProtocol::fromText(protocol)) {
                return setError(error,
                                QStringLiteral("country %1: unknown protocol %2").arg(country.iso, protocol));
            }
        }
        for (int i = 0; i < country.cities.size(); ++i) {
            const KeelCity& city = country.cities.at(i);
            if (city.countryIso.compare(country.iso, Qt::CaseInsensitive) != 0) {
                return setError(error, QStringLiteral("city %1 names country %2 inside %3")
                                           .arg(city.id)
                                           .arg(city.countryIso, country.iso));
            }
            if (cityIndex_.contains(city.id))
                return setError(error, QStringLiteral("city %1 appears twice").arg(city.id));
            cityIndex_.insert(city.id, qMakePair(c, i));
            for (const KeelDataCenter& dc : city.dataCenters) {
                for (const QString& protocol : dc.protocols) {
                    if (!KeelProtocol::fromText(protocol)) {
                        return setError(
                            error,
                            QStringLiteral("data centre %1: unknown protocol %2").arg(dc.id, protocol));
                    }
                }
            }
        }
    }
    if (!recommendedIso_.isEmpty()) {
        const KeelCountry* recommendedCountry = country(recommendedIso_);
        if (!recommendedCountry)
            return setError(error, QStringLiteral("recommended: unknown country %1").arg(recommendedIso_));
        if (recommendedCityId_) {
            const KeelCity* recommendedCity = city(*recommendedCityId_);
            if (!recommendedCity ||
                recommendedCity->countryIso.compare(recommendedIso_, Qt::CaseInsensitive) != 0) {
                return setError(error, QStringLiteral("recommended: no city %1 in %2")
                                           .arg(*recommendedCityId_)
                                           .arg(recommendedIso_));
            }
        }
    }
    for (int d = 0; d < dedicatedServers_.size(); ++d) {
        for (const KeelMultipleDNS& host : dedicatedServers_.at(d).hosts) {
            dedicatedIndex_.insert(host.hostName.toLower(), d);
        }
    }
    return true;
}

std::optional<KeelInventory> KeelInventory::loadFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return parse(file.readAll(), error);
}

const char* KeelInventory::environmentVariable() {
    return "HV_KEEL_INVENTORY";
}

QString KeelInventory::builtInPath() {
    return QStringLiteral(":/keel/inventory.json");
}

std::shared_ptr<const KeelInventory> KeelInventory::loadDefault() {
    const QString path = qEnvironmentVariable(environmentVariable());
    if (!path.isEmpty()) {
        QString error;
        if (auto inventory = loadFile(path, &error)) {
            qCInfo(lcKeel) << "server inventory from" << path << "-" << inventory->dataCenterCount()
                           << "data centres";
            return std::make_shared<const KeelInventory>(std::move(*inventory));
        }
        qCWarning(lcKeel).noquote() << "server inventory named by" << environmentVariable()
                                    << "is unusable, using the built-in one:" << error;
    }
    QString error;
    if (auto inventory = loadFile(builtInPath(), &error)) {
        return std::make_shared<const KeelInventory>(std::move(*inventory));
    }
    qCCritical(lcKeel).noquote() << "built-in server inventory is unusable:" << error;
    return std::make_shared<const KeelInventory>();
}

const KeelCountry* KeelInventory::country(const QString& iso) const {
    const auto it = countryIndex_.constFind(iso.toUpper());
    return it == countryIndex_.cend() ? nullptr : &countries_.at(*it);
}

const KeelCity* KeelInventory::city(qint64 id) const {
    const auto it = cityIndex_.constFind(id);
    return it == cityIndex_.cend() ? nullptr : &countries_.at(it->first).cities.at(it->second);
}

std::optional<int> KeelInventory::baseLatency(const QString& dataCenterId) const {
    const auto it = baseLatencies_.constFind(dataCenterId);
    if (it == baseLatencies_.cend())
        return std::nullopt;
    return *it;
}

const KeelDedicatedServer* KeelInventory::dedicatedServerForHost(const QString& hostName) const {
    const auto it = dedicatedIndex_.constFind(hostName.toLower());
    return it == dedicatedIndex_.cend() ? nullptr : &dedicatedServers_.at(*it);
}

KeelLocation KeelInventory::recommended() const {
    KeelLocation location;
    if (const KeelCountry* recommendedCountry = country(recommendedIso_))
        location.country = *recommendedCountry;
    if (recommendedCityId_) {
        if (const KeelCity* recommendedCity = city(*recommendedCityId_))
            location.city = *recommendedCity;
    }
    return location;
}
