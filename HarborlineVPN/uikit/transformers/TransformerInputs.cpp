#include "TransformerInputs.h"

#include <QSequentialIterable>

#include <memory>

namespace TransformerInputs {

using Server = KeelDataFetcherTypes::Server;

const Server* server(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Server>())
        return static_cast<const Server*>(value.constData());
    if (value.metaType() == QMetaType::fromType<std::shared_ptr<Server>>())
        return static_cast<const std::shared_ptr<Server>*>(value.constData())->get();
    return nullptr;
}

std::optional<qint64> integer(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return value.toLongLong();
    default:
        break;
    }
    if (value.metaType().flags().testFlag(QMetaType::IsEnumeration)) {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

std::optional<QString> text(const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return value.toString();
}

std::optional<bool> boolean(const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return value.toBool();
}

std::optional<qsizetype> listCount(const QVariant& value) {
    const QMetaType type = value.metaType();
    if (!type.isValid() || type == QMetaType::fromType<QString>() ||
        type == QMetaType::fromType<QByteArray>())
        return std::nullopt;
    if (type == QMetaType::fromType<QVariantList>())
        return value.toList().size();
    if (type == QMetaType::fromType<QStringList>())
        return value.toStringList().size();
    if (type == QMetaType::fromType<QList<std::shared_ptr<Server>>>())
        return static_cast<const QList<std::shared_ptr<Server>>*>(value.constData())->size();
    if (type == QMetaType::fromType<QList<Server>>())
        return static_cast<const QList<Server>*>(value.constData())->size();
    if (value.canView<QSequentialIterable>())
        return value.value<QSequentialIterable>().size();
    return std::nullopt;
}

} // namespace TransformerInputs
