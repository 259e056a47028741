#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <mutex>

// One call made on the SDK, with its arguments (never a password).
struct KeelCall {
    QString method;
    QVariantMap arguments;
};

// Every call made on the SDK manager, in order, for tests to assert on.
class KeelCallLog {
public:
    void record(QString method, QVariantMap arguments = {});
    QList<KeelCall> calls() const;
    QStringList methods() const;
    int count(const QString& method) const;
    void clear();

private:
    mutable std::mutex mutex_;
    QList<KeelCall> calls_;
};
