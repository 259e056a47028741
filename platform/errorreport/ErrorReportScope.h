#pragma once

#include "ErrorReportLevel.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

// The context a report is sent with: its level, tags and extra values.
//
// A scope is a plain value: the hub hands out copies (ErrorReportHub::
// getScope()), so a report changes only its own copy and never what other
// reports, on this thread or another, are sent with.
class ErrorReportScope {
public:
    std::optional<ErrorReportLevel> level() const { return level_; }
    void setLevel(std::optional<ErrorReportLevel> level) { level_ = level; }

    const QMap<QString, QString>& tags() const { return tags_; }
    // Replaces every tag.
    void setTags(QMap<QString, QString> tags) { tags_ = std::move(tags); }
    void setTag(const QString& key, const QString& value) { tags_.insert(key, value); }
    void removeTag(const QString& key) { tags_.remove(key); }
    void clearTags() { tags_.clear(); }

    const QVariantMap& extras() const { return extras_; }
    // Replaces every extra value.
    void setExtras(QVariantMap extras) { extras_ = std::move(extras); }
    void setExtra(const QString& key, const QVariant& value) { extras_.insert(key, value); }
    void clearExtras() { extras_.clear(); }

    // Back to no level, no tags, no extras.
    void clear();

    bool operator==(const ErrorReportScope&) const = default;

private:
    std::optional<ErrorReportLevel> level_;
    QMap<QString, QString> tags_;
    QVariantMap extras_;
};
