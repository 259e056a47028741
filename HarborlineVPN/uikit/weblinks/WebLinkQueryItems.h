#pragma once

#include "BundleInfo.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

// The tracking and context items that every web page the application opens
// carries, so that the site can tell the platform, the application's
// version, the theme and the language of the visitor. Appended, in this
// order, after the link's own items (which are kept as they are, duplicates
// included):
//
//   version       "<short version> (<build>)"
//   platform      "mac" (the platform name the web site and back end know)
//   utm_medium    "apps"
//   utm_source    "mac"
//   utm_campaign  the same text as version
//   theme         "dark" or "light"
//   locale        the interface language code
//
// Names and values are percent-encoded (the version's blank and parentheses
// included). Theme and language are read at every call.
class WebLinkQueryItems {
public:
    using Item = QPair<QString, QString>;
    // True while the interface is drawn dark.
    using DarkAppearance = std::function<bool()>;
    // The interface language code ("en", "de", ...).
    using LanguageCode = std::function<QString()>;

    static constexpr const char* PlatformValue = "mac";

    WebLinkQueryItems(QString appVersion, DarkAppearance isDark, LanguageCode languageCode);

    // The seven items, in order.
    QList<Item> items() const;
    // `url` with the items appended to its query. A link that is not a
    // valid URL comes back unchanged.
    QUrl appendingAppQueryItems(const QUrl& url) const;

    // "dark" or "light".
    QString currentThemeQueryValue() const;

    // "<CFBundleShortVersionString> (<CFBundleVersion>)".
    static QString appVersion(const BundleInfo& bundle);

private:
    QString m_appVersion;
    DarkAppearance m_isDark;
    LanguageCode m_languageCode;
};
