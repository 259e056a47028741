#pragma once

#include <QString>

#include <optional>

// The user's A/B test group for analytics, stored as its raw text.
enum class TestGroup { GroupA, GroupB };

// "GroupA" or "GroupB".
QString rawValue(TestGroup group);
// The group whose raw text equals `text` exactly ("groupa" is none).
std::optional<TestGroup> testGroupFromRawValue(const QString& text);
// The group of a uniform draw from 0 to 100: below 50 GroupA, else GroupB.
TestGroup testGroupForDraw(int draw);
