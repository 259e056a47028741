#include "TestGroup.h"

QString rawValue(TestGroup group) {
    switch (group) {
    case TestGroup::GroupA:
        return QStringLiteral("GroupA");
    case TestGroup::GroupB:
        return QStringLiteral("GroupB");
    }
    return {};
}

std::optional<TestGroup> testGroupFromRawValue(const QString& text) {
    for (TestGroup group : {TestGroup::GroupA, TestGroup::GroupB}) {
        if (rawValue(group) == text)
            return group;
    }
    return std::nullopt;
}

TestGroup testGroupForDraw(int draw) {
    return draw < 50 ? TestGroup::GroupA : TestGroup::GroupB;
}
