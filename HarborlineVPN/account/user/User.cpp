#include "User.h"

#include "AppQueryItems.h"
#include "StoredValues.h"
#include "UserLogging.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

QString key(const char* name) {
    return QStringLiteral("UserPreferences.") + QLatin1String(name);
}

// Keychain items, after the application's bundle identifier.
constexpr const char* VpnPasswordItem = ".vpnPassword";
constexpr const char* LoginPasswordItem = ".loginPassword";
constexpr const char* FirestoreTokenItem = ".firestoreToken";

// The e-mail pattern that decides whether a remembered login user name signs
// the account's web links. A search, case-sensitive: an address written with
// capital letters does not match.
const QRegularExpression& emailPattern() {
    static const QRegularExpression pattern(QStringLiteral(
        R"RX((?:[a-z0-9!#$%\&'*+/=?\^_`{|}~-]+(?:\.[a-z0-9!#$%\&'*+/=?\^_`{|}~-]+)*|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*")@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?|\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?|[a-z0-9-]*[a-z0-9]:(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\]))RX"));
    return pattern;
}

QUrl appendingPathComponent(QUrl url, const QString& component) {
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    QString tail = component;
    while (tail.startsWith(QLatin1Char('/')))
        tail.remove(0, 1);
    url.setPath(path + tail);
    return url;
}

} // namespace

QString User::rawValue(Status status) {
    switch (status) {
    case Status::Inactive:
        return QStringLiteral("inactive");
    case Status::In_active:
        return QStringLiteral("in-active");
    case Status::Active:
        return QStringLiteral("active");
    case Status::Expired:
        return QStringLiteral("expired");
    case Status::Disabled:
        return QStringLiteral("disabled");
    case Status::Unknown:
        return QStringLiteral("unknown");
    case Status::Unpaid:
        return QStringLiteral("unpaid");
    case Status::Paid:
        return QStringLiteral("paid");
    }
    return {};
}

QString User::rawValue(ClientType type) {
    switch (type) {
    case ClientType::Free:
        return QStringLiteral("free");
    case ClientType::Paid:
        return QStringLiteral("paid");
    case ClientType::Unpaid:
        return QStringLiteral("unpaid");
    case ClientType::Trial:
        return QStringLiteral("trial");
    case ClientType::Empty:
        return QString();
    }
    return {};
}

QString User::rawValue(LoginMethod method) {
    switch (method) {
    case LoginMethod::Username:
        return QStringLiteral("username");
    case LoginMethod::Email:
        return QStringLiteral("email");
    }
    return {};
}

std::optional<User::Status> User::statusFromRawValue(const QString& text) {
    for (Status status : {Status::Inactive, Status::In_active, Status::Active, Status::Expired,
                          Status::Disabled, Status::Unknown, Status::Unpaid, Status::Paid}) {
        if (rawValue(status) == text)
            return status;
    }
    return std::nullopt;
}

std::optional<User::ClientType> User::clientTypeFromRawValue(const QString& text) {
    for (ClientType type :
         {ClientType::Free, ClientType::Paid, ClientType::Unpaid, ClientType::Trial, ClientType::Empty}) {
        if (rawValue(type) == text)
            return type;
    }
    return std::nullopt;
}

std::optional<User::LoginMethod> User::loginMethodFromRawValue(const QString& text) {
    for (LoginMethod method : {LoginMethod::Username, LoginMethod::Email}) {
        if (rawValue(method) == text)
            return method;
    }
    return std::nullopt;
}

User::User(UserDefaults& defaults, Keychain keychain, NotificationCenter& center, BundleInfo bundle,
           HarborlineVPNKeys keys)
    : m_defaults(defaults), m_keychain(std::move(keychain)), m_center(center), m_bundle(std::move(bundle)),
      m_keys(std::move(keys)) {
    rememberMe();
    m_defaults.remove(key("vpnPassword"));
    m_defaults.remove(key("loginPassword"));
}

bool User::boolDefaultingTrue(const QString& key) const {
    if (!m_defaults.contains(key))
        m_defaults.setBoolean(key, true);
    return m_defaults.boolean(key);
}

std::optional<QString> User::text(const QString& key) const {
    return m_defaults.string(key);
}

void User::setText(const QString& key, const std::optional<QString>& value) {
    if (value) {
        m_defaults.setString(key, *value);
    } else {
        m_defaults.remove(key);
    }
}

bool User::loggedIn() const {
    return m_defaults.boolean(key("loggedIn"));
}

void User::setLoggedIn(bool loggedIn) {
    m_defaults.setBoolean(key("loggedIn"), loggedIn);
    if (loggedIn) {
        m_defaults.setDouble(key("loggedInTime"), QDateTime::currentMSecsSinceEpoch() / 1000.0);
        m_defaults.remove(QStringLiteral("user.verifiedEmail"));
    }
    m_center.post(QString::fromLatin1(LoggedInChangedNotification), loggedIn);
}

bool User::rememberMe() const {
    return boolDefaultingTrue(key("rememberMe"));
}

void User::setRememberMe(bool value) {
    m_defaults.setBoolean(key("rememberMe"), value);
}

bool User::isUserNotMigratedToFA() const {
    return boolDefaultingTrue(key("isUserNotMigratedToFA"));
}

void User::setUserNotMigratedToFA(bool value) {
    m_defaults.setBoolean(key("isUserNotMigratedToFA"), value);
}

bool User::isUserNotMigratedToEmail() const {
    return boolDefaultingTrue(key("isUserNotMigratedToEmail"));
}

void User::setUserNotMigratedToEmail(bool value) {
    m_defaults.setBoolean(key("isUserNotMigratedToEmail"), value);
}

bool User::readNotificationsFromFirestoreCache() const {
    const QString k = key("readNotificationsFromFirestoreCache");
    if (!m_defaults.contains(k)) {
        m_defaults.setBoolean(k, false);
        return true;
    }
    return m_defaults.boolean(k);
}

void User::setReadNotificationsFromFirestoreCache(bool value) {
    m_defaults.setBoolean(key("readNotificationsFromFirestoreCache"), value);
}

User::Status User::status() const {
    const std::optional<QString> stored = text(key("status"));
    return stored ? statusFromRawValue(*stored).value_or(Status::Unknown) : Status::Unknown;
}

void User::setStatus(Status status) {
    m_defaults.setString(key("status"), rawValue(status));
}

User::ClientType User::clientType() const {
    const std::optional<QString> stored = text(key("clientType"));
    return stored ? clientTypeFromRawValue(*stored).value_or(ClientType::Empty) : ClientType::Empty;
}

void User::setClientType(ClientType type) {
    m_defaults.setString(key("clientType"), rawValue(type));
}

// clang-format off
std::optional<QString> User::vpnUsername() const { return text(key("vpnUsername")); }
void User::setVpnUsername(const std::optional<QString>& value) { setText(key("vpnUsername"), value); }
std::optional<QString> User::uuid() const { return text(key("uuid")); }
void User::setUuid(const std::optional<QString>& value) { setText(key("uuid"), value); }
std::optional<QString> User::email() const { return text(key("email")); }
void User::setEmail(const std::optional<QString>& value) { setText(key("email"), value); }
std::optional<QString> User::username() const { return text(key("username")); }
void User::setUsername(const std::optional<QString>& value) { setText(key("username"), value); }
std::optional<QString> User::loginUsername() const { return text(key("loginUsername")); }
void User::setLoginUsername(const std::optional<QString>& value) { setText(key("loginUsername"), value); }
std::optional<QString> User::billingCycle() const { return text(key("billingCycle")); }
void User::setBillingCycle(const std::optional<QString>& value) { setText(key("billingCycle"), value); }
std::optional<QString> User::billingPlan() const { return text(key("billingPlan")); }
void User::setBillingPlan(const std::optional<QString>& value) { setText(key("billingPlan"), value); }
std::optional<QString> User::paymentGateway() const { return text(key("paymentGateway")); }
void User::setPaymentGateway(const std::optional<QString>& value) { setText(key("paymentGateway"), value); }
std::optional<QString> User::signUpDate() const { return text(key("signUpDate")); }
void User::setSignUpDate(const std::optional<QString>& value) { setText(key("signUpDate"), value); }
std::optional<QString> User::expiryDate() const { return text(key("expiryDate")); }
void User::setExpiryDate(const std::optional<QString>& value) { setText(key("expiryDate"), value); }
std::optional<QString> User::expiryReason() const { return text(key("expiryReason")); }
void User::setExpiryReason(const std::optional<QString>& value) { setText(key("expiryReason"), value); }
std::optional<QString> User::gracePeriodExpiry() const { return text(key("gracePeriodExpiry")); }
void User::setGracePeriodExpiry(const std::optional<QString>& value) { setText(key("gracePeriodExpiry"), value); }
std::optional<QString> User::supportTicketNo() const { return text(key("supportTicketNo")); }
void User::setSupportTicketNo(const std::optional<QString>& value) { setText(key("supportTicketNo"), value); }
void User::setSku(const std::optional<QString>& value) { setText(key("sku"), value); }

qint64 User::clientId() const { return m_defaults.integer(key("clientId")); }
void User::setClientId(qint64 value) { m_defaults.setInteger(key("clientId"), value); }
qint64 User::autoRecurring() const { return m_defaults.integer(key("autoRecurring")); }
void User::setAutoRecurring(qint64 value) { m_defaults.setInteger(key("autoRecurring"), value); }
qint64 User::graceDaysRemaining() const { return m_defaults.integer(key("graceDaysRemaining")); }
void User::setGraceDaysRemaining(qint64 value) { m_defaults.setInteger(key("graceDaysRemaining"), value); }
qint64 User::unreadNotificationCount() const { return m_defaults.integer(key("unreadNotificationCount")); }
void User::setUnreadNotificationCount(qint64 value) { m_defaults.setInteger(key("unreadNotificationCount"), value); }

bool User::recurringGateway() const { return m_defaults.boolean(key("recurringGateway")); }
void User::setRecurringGateway(bool value) { m_defaults.setBoolean(key("recurringGateway"), value); }
bool User::gracePeriod() const { return m_defaults.boolean(key("gracePeriod")); }
void User::setGracePeriod(bool value) { m_defaults.setBoolean(key("gracePeriod"), value); }
bool User::authenticatedViaLogin() const { return m_defaults.boolean(key("authenticatedViaLogin")); }
bool User::passwordManager() const { return m_defaults.boolean(key("passwordManager")); }
void User::setRecurlyUser(bool value) { m_defaults.setBoolean(key("recurlyUser"), value); }
void User::setDesiredOutcomeAchieved(bool value) { m_defaults.setBoolean(key("desiredOutcomeAchieved"), value); }
void User::setRenewalInvoiceGenerated(bool value) { m_defaults.setBoolean(key("renewalInvoiceGenerated"), value); }
void User::setTrial(bool value) { m_defaults.setBoolean(key("trial"), value); }
// clang-format on

std::optional<User::LoginMethod> User::loginMethod() const {
    const std::optional<QString> stored = text(key("loginMethod"));
    return stored ? loginMethodFromRawValue(*stored) : std::nullopt;
}

void User::setLoginMethod(std::optional<LoginMethod> method) {
    setText(key("loginMethod"), method ? std::optional<QString>(rawValue(*method)) : std::nullopt);
}

std::optional<DedicatedIPDetail> User::dedicatedIPDetail() const {
    return StoredValues(m_defaults).codable<DedicatedIPDetail>(key("dedicatedIPDetail"));
}

void User::setDedicatedIPDetail(const std::optional<DedicatedIPDetail>& detail) {
    StoredValues(m_defaults).setCodable<DedicatedIPDetail>(detail, key("dedicatedIPDetail"));
}

QList<ActiveAddon> User::activeAddons() const {
    return StoredValues(m_defaults)
        .codableArray<ActiveAddon>(key("activeAddons"))
        .value_or(QList<ActiveAddon>());
}

void User::setActiveAddons(const std::optional<QList<ActiveAddon>>& addons) {
    StoredValues(m_defaults).setCodableArray(addons, key("activeAddons"));
}

QList<ActiveAddon> User::addons() const {
    return StoredValues(m_defaults).codableArray<ActiveAddon>(key("addons")).value_or(QList<ActiveAddon>());
}

void User::setAddons(const std::optional<QList<ActiveAddon>>& addons) {
    StoredValues(m_defaults).setCodableArray(addons, key("addons"));
}

QString User::keychainKey(const char* item) const {
    return m_bundle.value(QString::fromLatin1(BundleInfo::ApplicationBundleIdentifierKey)) +
           QLatin1String(item);
}

std::optional<QString> User::secret(const char* item) const {
    return m_keychain.get(keychainKey(item));
}

void User::setSecret(const char* item, const std::optional<QString>& value) {
    if (value) {
        if (!m_keychain.set(*value, keychainKey(item))) {
            qCWarning(lcUser) << "could not store the keychain item" << item;
        }
    } else {
        m_keychain.remove(keychainKey(item));
    }
}

// clang-format off
std::optional<QString> User::vpnPassword() const { return secret(VpnPasswordItem); }
void User::setVpnPassword(const std::optional<QString>& password) { setSecret(VpnPasswordItem, password); }
std::optional<QString> User::loginPassword() const { return secret(LoginPasswordItem); }
void User::setLoginPassword(const std::optional<QString>& password) { setSecret(LoginPasswordItem, password); }
std::optional<QString> User::firestoreToken() const { return secret(FirestoreTokenItem); }
void User::setFirestoreToken(const std::optional<QString>& token) { setSecret(FirestoreTokenItem, token); }
// clang-format on

void User::clear() {
    m_defaults.remove(key("vpnUsername"));
    setVpnPassword(std::nullopt);

    if (!rememberMe()) {
        m_defaults.remove(key("loginUsername"));
        setLoginPassword(std::nullopt);
    }
    setRememberMe(true);

    // The account list of the customer, kept under the client id.
    m_defaults.remove(QString::number(clientId()) + QStringLiteral(".vpnAccounts"));

    m_defaults.remove(key("apiToken"));
    setClientId(0);
    m_defaults.remove(key("uuid"));
    m_defaults.remove(key("email"));

    setBillingCycle(QString());
    m_defaults.remove(key("billingPlan"));
    setPaymentGateway(QString());
    setRecurringGateway(false);
    setAutoRecurring(2);
    m_defaults.remove(key("signUpDate"));
    m_defaults.remove(key("expiryDate"));
    setExpiryReason(QString());
    setGracePeriodExpiry(QString());
    setGraceDaysRemaining(0);
    setGracePeriod(false);

    setStatus(Status::Unknown);
    setClientType(ClientType::Empty);

    m_defaults.remove(key("activeAddons"));
    m_defaults.remove(key("addons"));

    // Stored directly, so the sign-in time of the last session stays.
    m_defaults.setBoolean(key("loggedIn"), false);
    m_center.post(QString::fromLatin1(LoggedInChangedNotification), false);

    setFirestoreToken(std::nullopt);

    setReadNotificationsFromFirestoreCache(true);
    m_defaults.remove(key("loginMethod"));
    setUnreadNotificationCount(0);
    setUserNotMigratedToFA(true);
    setUserNotMigratedToEmail(true);

    setDedicatedIPDetail(std::nullopt);
}

bool User::shouldSign(std::optional<LoginMethod> loginMethod) const {
    if (loginMethod)
        return *loginMethod == LoginMethod::Email;
    if (!rememberMe())
        return false;
    const std::optional<QString> remembered = loginUsername();
    return remembered && emailPattern().match(*remembered).hasMatch();
}

QUrl User::signedWebURL(const QUrl& pageAddress, const std::optional<QString>& sUsername,
                        const std::optional<QString>& uuid, std::optional<LoginMethod> loginMethod,
                        const QString& path,
                        const std::optional<QList<QPair<QString, QString>>>& queryItems) const {
    QUrl base = AppQueryItems::appendedTo(pageAddress);
    if (!path.isEmpty())
        base = appendingPathComponent(base, path);

    QUrlQuery query(base);
    // An absent user name is an item without a value.
    query.addQueryItem(QStringLiteral("sUsername"), sUsername.value_or(QString()));
    if (shouldSign(loginMethod)) {
        const QString id = uuid.value_or(QStringLiteral(""));
        const QByteArray digest =
            QCryptographicHash::hash((id + m_keys.aPISalt()).toUtf8(), QCryptographicHash::Md5).toHex();
        query.addQueryItem(QStringLiteral("uuid"), id);
        query.addQueryItem(QStringLiteral("token"), QString::fromLatin1(digest));
    }
    if (queryItems) {
        for (const auto& [name, value] : *queryItems)
            query.addQueryItem(name, value);
    }

    QUrl signedUrl = base;
    signedUrl.setQuery(query);
    return signedUrl.isValid() ? signedUrl : base;
}
