#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QStringList>

// The reply to a rating's ticket: the new ticket's id.
struct SubmitTicketAPIResponseModel {
    qint64 ticketId = 0;

    static QStringList codingKeys();
    static SubmitTicketAPIResponseModel decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const SubmitTicketAPIResponseModel&) const = default;
};
