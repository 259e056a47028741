#include "KeelCallLog.h"

void KeelCallLog::record(QString method, QVariantMap arguments) {
    std::lock_guard lock(mutex_);
    calls_.append(KeelCall{std::move(method), std::move(arguments)});
}

QList<KeelCall> KeelCallLog::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

QStringList KeelCallLog::methods() const {
    std::lock_guard lock(mutex_);
    QStringList names;
    for (const KeelCall& call : calls_)
        names.append(call.method);
    return names;
}

int KeelCallLog::count(const QString& method) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const KeelCall& call : calls_)
        n += call.method == method ? 1 : 0;
    return n;
}

void KeelCallLog::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}
