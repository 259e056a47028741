#include "SubmitTicketAPIResponseModel.h"

QStringList SubmitTicketAPIResponseModel::codingKeys() {
    return {QStringLiteral("ticket_id")};
}

SubmitTicketAPIResponseModel SubmitTicketAPIResponseModel::decode(JsonDecoder& decoder) {
    SubmitTicketAPIResponseModel model;
    model.ticketId = decoder.integer(QStringLiteral("ticket_id"));
    return model;
}

QJsonObject SubmitTicketAPIResponseModel::encode() const {
    return QJsonObject{{QStringLiteral("ticket_id"), ticketId}};
}
