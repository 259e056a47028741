#pragma once

#include <QString>

// The VPN account the SDK dials with. The password is a secret: it is never
// logged, shown or written anywhere by the SDK, and this type deliberately
// has no debug output.
class KeelCredential {
public:
    KeelCredential() = default;
    KeelCredential(QString username, QString password)
        : username_(std::move(username)), password_(std::move(password)) {}

    const QString& username() const { return username_; }
    const QString& password() const { return password_; }
    // True when either part is empty.
    bool isIncomplete() const { return username_.isEmpty() || password_.isEmpty(); }

private:
    QString username_;
    QString password_;
};
