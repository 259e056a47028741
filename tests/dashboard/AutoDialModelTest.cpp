// The kill-switch alert's countdown on a manual clock: the texts, the
// re-dial at the end, and an answered alert that stops it.
#include "EngineTest.h"

#include <AutoDialModel.h>
#include <L10n.h>

using namespace std::chrono_literals;

namespace {

class AutoDialModelTest : public EngineTest {
protected:
    AutoDialModelTest() { setUpKeel(); }

    std::unique_ptr<AutoDialModel> make() {
        AutoDialModel::Dependencies d;
        d.clock = &clock;
        d.makeKeel = [this] { return keel(); };
        d.endOwnAlert = [this] { ++alertsEnded; };
        d.textChanged = [this](const QString& text) { texts.append(text); };
        return std::make_unique<AutoDialModel>(std::move(d));
    }

    int reconnects() const { return sdkCalls(QStringLiteral("reconnect")); }

    int alertsEnded = 0;
    QStringList texts;
};

TEST_F(AutoDialModelTest, CountsDownFromNineThenEndsItsAlertAndRedialsOnce) {
    auto model = make();
    model->start();
    advance(999ms);
    EXPECT_TRUE(texts.isEmpty());
    advance(1ms);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.front(), L10n::format("alert.iks.UTC.counter.message %@", {QStringLiteral("9")}));
    EXPECT_NE(texts.front(), QStringLiteral("alert.iks.UTC.counter.message %@"));
    for (int i = 0; i < 8; ++i)
        advance(1s);
    EXPECT_EQ(texts.back(), AutoDialModel::text(1));
    EXPECT_EQ(reconnects(), 0);
    EXPECT_EQ(alertsEnded, 0);
    advance(1s);
    EXPECT_EQ(alertsEnded, 1);
    EXPECT_EQ(reconnects(), 1);
    EXPECT_FALSE(model->isRunning());
    advance(30s);
    EXPECT_EQ(reconnects(), 1);
    EXPECT_EQ(texts.size(), 9);
}

TEST_F(AutoDialModelTest, AnAnsweredAlertStopsTheCountdownAndNothingIsRedialled) {
    for (int answeredAfter : {0, 5, 9}) {
        SCOPED_TRACE(answeredAfter);
        const int before = reconnects();
        alertsEnded = 0;
        auto model = make();
        model->start();
        for (int i = 0; i < answeredAfter; ++i)
            advance(1s);
        model->stop();
        EXPECT_FALSE(model->isRunning());
        advance(20s);
        EXPECT_EQ(reconnects(), before);
        EXPECT_EQ(alertsEnded, 0);
    }
}

TEST_F(AutoDialModelTest, AGoneCountdownNeverTicks) {
    {
        auto model = make();
        model->start();
        advance(3s);
    }
    const int before = texts.size();
    advance(20s);
    EXPECT_EQ(texts.size(), before);
    EXPECT_EQ(reconnects(), 0);
}

} // namespace
