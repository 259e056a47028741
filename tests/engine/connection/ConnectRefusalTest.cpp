// connect(to:) turned away before anything is dialled: each precondition
// gives its own answer, after the request notification, and leaves the
// stored connection bookkeeping as it was.
#include "EngineTest.h"

#include <StoredValues.h>

namespace {

using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;

struct RefusalCase {
    const char* name;
    // Brings the engine into the state the case needs (it may dial).
    std::function<void(EngineTest&, const Keel&)> arrange;
    std::function<ServerPtr()> target;
    std::optional<int> code; // none: the request ends without an answer
    const char* domain;
    int protocolSheets;
};

class ConnectRefusalTest : public EngineTest, public ::testing::WithParamInterface<RefusalCase> {};

ServerPtr germany() {
    return EngineTest::countryRow(QStringLiteral("DE"), QStringLiteral("Germany"));
}

void dialGermany(EngineTest& t, const Keel& keel) {
    keel.connect(t.request(germany()));
}

const RefusalCase kCases[] = {
    {"SystemExtensionNotReady",
     [](EngineTest& t, const Keel&) {
         PreservedPreferences preferences = t.preservedPreferences();
         preferences.setAutomaticProtocol(false);
         preferences.setSelectedProtocol(VPNProtocol::WireGuard);
     },
     germany, std::nullopt, "", 1},
    {"SameLocationWhileConnecting", dialGermany, germany, EngineError::SameServerCode,
     EngineError::ConnectionDomain, 0},
    {"SameLocationWhileConnected",
     [](EngineTest& t, const Keel& keel) {
         dialGermany(t, keel);
         t.advance(std::chrono::milliseconds(1200));
     },
     germany, EngineError::SameServerCode, EngineError::ConnectionDomain, 0},
    {"SameDedicatedIpUnderAnotherName",
     [](EngineTest& t, const Keel& keel) { keel.connect(t.request(EngineTest::builtInDedicatedRow())); },
     [] {
         ServerPtr row = EngineTest::builtInDedicatedRow();
         row->name = QStringLiteral("My own IP");
         return row;
     },
     EngineError::SameServerCode, EngineError::ConnectionDomain, 0},
    {"OtherLocationWhileConnecting", dialGermany,
     [] { return EngineTest::countryRow(QStringLiteral("FR"), QStringLiteral("France")); },
     EngineError::DisconnectFirstCode, EngineError::ConnectionDomain, 0},
    {"NoVpnUserAndNoAccounts", [](EngineTest& t, const Keel&) { t.user().setVpnUsername(std::nullopt); },
     germany, EngineError::NoSubscriptionCode, EngineError::UserStatusDomain, 0},
    {"AccountExpired", [](EngineTest& t, const Keel&) { t.user().setStatus(User::Status::Expired); }, germany,
     EngineError::AccountExpiredCode, EngineError::UserStatusDomain, 0},
    {"AccountDisabled", [](EngineTest& t, const Keel&) { t.user().setStatus(User::Status::Disabled); },
     germany, EngineError::AccountDisabledCode, EngineError::UserStatusDomain, 0},
    {"NetworkUnreachable",
     [](EngineTest& t, const Keel&) { t.reachability.current = ReachabilityStatus::NotReachable; }, germany,
     EngineError::NoInternetCode, EngineError::NetworkDomain, 0},
    {"DedicatedIpWithoutHosts", [](EngineTest&, const Keel&) {},
     [] { return EngineTest::dedicatedRow(QStringLiteral("198.19.250.10"), {}); },
     EngineError::HostsNotFoundCode, EngineError::ApplicationDomain, 0},
    {"DedicatedIpWithNoHostList", [](EngineTest&, const Keel&) {},
     [] {
         ServerPtr row = EngineTest::dedicatedRow(QStringLiteral("198.19.250.10"), {});
         row->hosts.reset();
         return row;
     },
     EngineError::HostsNotFoundCode, EngineError::ApplicationDomain, 0},
};

} // namespace

TEST_P(ConnectRefusalTest, AnswersBeforeAnyDialAndKeepsTheBookkeeping) {
    const RefusalCase& c = GetParam();
    const Keel keel = setUpKeel();
    c.arrange(*this, keel);
    run();

    const qsizetype dialsBefore = manager->dials.size();
    const QString lastConnectionKey = QString::fromLatin1(AppPreferences::LastConnectionKey);
    const QString connectionIdKey = QString::fromLatin1(AppPreferences::OnGoingConnectionIdKey);
    const QVariant lastConnectionBefore = defaults->object(lastConnectionKey);
    const QVariant connectionIdBefore = defaults->object(connectionIdKey);
    notifications.clear();
    completions = 0;

    const ServerPtr target = c.target();
    keel.connect(request(target));
    run();

    ASSERT_FALSE(notifications.entries.empty());
    const Notification& first = notifications.entries.front();
    EXPECT_EQ(first.name, QString::fromLatin1(Keel::ConnectionRequestedNotification));
    ASSERT_NE(first.objectAs<ServerPtr>(), nullptr);
    EXPECT_EQ(first.objectAs<ServerPtr>()->get(), target.get());

    EXPECT_EQ(manager->dials.size(), dialsBefore) << "nothing may be dialled";
    EXPECT_EQ(defaults->object(lastConnectionKey), lastConnectionBefore);
    EXPECT_EQ(defaults->object(connectionIdKey), connectionIdBefore);
    EXPECT_EQ(protocolSheets, c.protocolSheets);
    if (c.code) {
        EXPECT_EQ(completions, 1);
        ASSERT_TRUE(lastError.has_value());
        EXPECT_EQ(lastError->nsErrorCode(), *c.code);
        EXPECT_EQ(lastError->domain, QString::fromLatin1(c.domain));
        EXPECT_FALSE(lastError->localizedDescription.isEmpty());
    } else {
        EXPECT_EQ(completions, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Preconditions, ConnectRefusalTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });
