#include "SnapshotDiff.h"

#include <gtest/gtest.h>

namespace {

DocumentSnapshot doc(const char* id, int time, QVariantMap data = {}) {
    return DocumentSnapshot(*FirestorePath::fromString(QStringLiteral("c/") + QLatin1String(id)), std::move(data),
                            QDateTime::fromSecsSinceEpoch(time, Qt::UTC));
}

QStringList describe(const QList<DocumentChange>& changes) {
    QStringList out;
    for (const DocumentChange& change : changes) {
        const char* kind = change.type() == DocumentChange::Type::Added      ? "added"
                           : change.type() == DocumentChange::Type::Modified ? "modified"
                                                                              : "removed";
        out.append(QLatin1String(kind) + QLatin1Char(' ') + change.document().documentID());
    }
    return out;
}

TEST(SnapshotDiffTest, TellsAddedModifiedAndRemovedByIdAndUpdateTime) {
    const auto before = SnapshotDiff::byId({doc("a", 1), doc("b", 1), doc("c", 1)});
    const auto after = SnapshotDiff::byId({doc("a", 1), doc("b", 2), doc("d", 1)});
    EXPECT_EQ(describe(SnapshotDiff::between(before, after)),
              (QStringList{"removed c", "added d", "modified b"}));
}

TEST(SnapshotDiffTest, FirstReadingIsAllAddedAndAnUnchangedOneIsEmpty) {
    const auto now = SnapshotDiff::byId({doc("b", 1), doc("a", 1)});
    EXPECT_EQ(describe(SnapshotDiff::between({}, now)), (QStringList{"added a", "added b"}));
    EXPECT_TRUE(SnapshotDiff::between(now, now).isEmpty());
}

TEST(SnapshotDiffTest, NewFieldsUnderTheSameUpdateTimeStillCountAsModified) {
    const auto before = SnapshotDiff::byId({doc("a", 1, {{"x", 1}})});
    const auto after = SnapshotDiff::byId({doc("a", 1, {{"x", 2}})});
    EXPECT_EQ(describe(SnapshotDiff::between(before, after)), (QStringList{"modified a"}));
}

} // namespace
