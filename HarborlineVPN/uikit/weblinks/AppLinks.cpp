#include "AppLinks.h"

#include "AppPreferences.h"
#include "AppQueryItems.h"
#include "Theme.h"
#include "WebLinkQueryItems.h"

#include <QGuiApplication>

namespace {

bool drawnDark() {
    // Without a GUI application (tools, tests of the stores) the appearance
    // is the light default.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && Theme::isDark();
}

} // namespace

QUrl appendingAppQueryItems(const QUrl& url) {
    const WebLinkQueryItems items(WebLinkQueryItems::appVersion(BundleInfo::main()), drawnDark,
                                  [] { return AppPreferences().preferredLanguageCode(); });
    return items.appendingAppQueryItems(url);
}

void installAppQueryItems() {
    AppQueryItems::setProvider(appendingAppQueryItems);
}
