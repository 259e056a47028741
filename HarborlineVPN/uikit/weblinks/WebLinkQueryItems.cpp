#include "WebLinkQueryItems.h"

namespace {

QByteArray encoded(const QString& text) {
    // Everything but the unreserved characters, so a value can never end a
    // pair or start another.
    return QUrl::toPercentEncoding(text);
}

} // namespace

WebLinkQueryItems::WebLinkQueryItems(QString appVersion, DarkAppearance isDark, LanguageCode languageCode)
    : m_appVersion(std::move(appVersion)), m_isDark(std::move(isDark)),
      m_languageCode(std::move(languageCode)) {}

QString WebLinkQueryItems::appVersion(const BundleInfo& bundle) {
    return bundle.value(QLatin1String(BundleInfo::ShortVersionKey)) + QStringLiteral(" (") +
           bundle.value(QLatin1String(BundleInfo::BuildNumberKey)) + QLatin1Char(')');
}

QString WebLinkQueryItems::currentThemeQueryValue() const {
    return (m_isDark && m_isDark()) ? QStringLiteral("dark") : QStringLiteral("light");
}

QList<WebLinkQueryItems::Item> WebLinkQueryItems::items() const {
    const QString platform = QLatin1String(PlatformValue);
    return {
        {QStringLiteral("version"), m_appVersion},
        {QStringLiteral("platform"), platform},
        {QStringLiteral("utm_medium"), QStringLiteral("apps")},
        {QStringLiteral("utm_source"), platform},
        {QStringLiteral("utm_campaign"), m_appVersion},
        {QStringLiteral("theme"), currentThemeQueryValue()},
        {QStringLiteral("locale"), m_languageCode ? m_languageCode() : QString()},
    };
}

QUrl WebLinkQueryItems::appendingAppQueryItems(const QUrl& url) const {
    if (!url.isValid())
        return url;
    QByteArray query = url.query(QUrl::FullyEncoded).toUtf8();
    for (const Item& item : items()) {
        if (!query.isEmpty())
            query += '&';
        query += encoded(item.first) + '=' + encoded(item.second);
    }
    QUrl result = url;
    result.setQuery(QString::fromUtf8(query), QUrl::StrictMode);
    return result.isValid() ? result : url;
}
