#pragma once

#include "Domain.h"
#include "JsonDecoder.h"

#include <QJsonObject>
#include <QList>
#include <QUrl>

#include <optional>

class AppPreferences;

// A list of alternative back-end domains and the rotation through them.
// Only "baseUrls" is coded; the pointer starts at the first domain.
class BaseURL {
public:
    int currentUrlPointer = 0;
    QList<Domain> baseUrls;

    static BaseURL decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    // The failed request's URL on the next domain of the list, or none when
    // a full pass through the list has ended (the next call starts again
    // from the first domain). The domain handed out becomes the active one
    // ("AppPreference.activeDomain"). Only the URL's host (with its port) is
    // replaced, and only when it is the previously active domain's services
    // host; any other URL comes back unchanged. None when the new domain's
    // services host is not a valid host.
    std::optional<QUrl> nextURL(const QUrl& failedUrl, AppPreferences& preferences);
};
