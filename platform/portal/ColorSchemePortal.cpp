#include "ColorSchemePortal.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QDBusReply>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPortal, "hv.portal", QtInfoMsg)

namespace {

constexpr int ReadTimeoutMs = 1000;

QVariant unwrap(QVariant value) {
    // The older Read call answers a variant inside the variant.
    for (int depth = 0; depth < 3; ++depth) {
        if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
            value = value.value<QDBusVariant>().variant();
        } else if (value.userType() == qMetaTypeId<QDBusArgument>()) {
            QDBusVariant inner;
            value.value<QDBusArgument>() >> inner;
            value = inner.variant();
        } else {
            break;
        }
    }
    return value;
}

} // namespace

ColorSchemePortal::ColorSchemePortal(QDBusConnection sessionBus, QObject* parent)
    : QObject(parent), m_bus(std::move(sessionBus)) {}

bool ColorSchemePortal::prefersDark(const QVariant& value) {
    const QVariant plain = unwrap(value);
    bool ok = false;
    const uint scheme = plain.toUInt(&ok);
    return ok && scheme == static_cast<uint>(PreferDark);
}

bool ColorSchemePortal::start() {
    if (!m_bus.isConnected()) {
        return false;
    }
    if (!m_listening) {
        m_listening = m_bus.connect(QString::fromLatin1(Service), QString::fromLatin1(Path),
                                    QString::fromLatin1(Interface), QStringLiteral("SettingChanged"), this,
                                    SLOT(settingChanged(QDBusMessage)));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(Service), QString::fromLatin1(Path),
                                                       QString::fromLatin1(Interface), QStringLiteral("Read"));
    call << QString::fromLatin1(Namespace) << QString::fromLatin1(Key);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, ReadTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qCInfo(lcPortal) << "No desktop portal answered; the desktop counts as light";
        update(false);
        return false;
    }
    update(prefersDark(reply.arguments().constFirst()));
    return true;
}

void ColorSchemePortal::settingChanged(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 3 || arguments.at(0).toString() != QLatin1String(Namespace) ||
        arguments.at(1).toString() != QLatin1String(Key)) {
        return;
    }
    update(prefersDark(arguments.at(2)));
}

void ColorSchemePortal::update(bool prefersDark) {
    if (prefersDark == m_prefersDark) {
        return;
    }
    m_prefersDark = prefersDark;
    emit prefersDarkChanged(prefersDark);
}
