#include "OAuthWebViewModel.h"

namespace {

bool sameOptional(const QString& a, const QString& b) {
    return a.isEmpty() == b.isEmpty() && (a.isEmpty() || a.compare(b, Qt::CaseInsensitive) == 0);
}

} // namespace

void OAuthWebViewModel::setInterceptURLString(const std::optional<QString>& text) {
    if (!text) {
        m_interceptURLString.reset();
        m_intercept.reset();
        return;
    }
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        // Dropped; the address caught so far stays.
        m_interceptURLString.reset();
        return;
    }
    m_interceptURLString = text;
    m_intercept = url;
}

bool OAuthWebViewModel::matchesIntercept(const QUrl& url) const {
    if (!m_intercept || !url.isValid())
        return false;
    if (!sameOptional(url.scheme(), m_intercept->scheme()))
        return false;
    if (!sameOptional(url.host(), m_intercept->host()))
        return false;
    if (url.port() != m_intercept->port())
        return false;
    const QString have = url.path();
    const QString want = m_intercept->path();
    return have == want || have + want == QLatin1String("/");
}

std::optional<QUrl> OAuthWebViewModel::outOfBandResult(const QString& title, const QUrl& pageUrl) const {
    static const QString prefix = QStringLiteral("Success ");
    if (!m_intercept || m_intercept->scheme() != QLatin1String("urn") ||
        !m_intercept->path().startsWith(QLatin1String("ietf:wg:oauth:2.0:oob")) || !title.startsWith(prefix))
        return std::nullopt;
    // Only the provider's own page may hand over a result.
    if (pageUrl.scheme() != QLatin1String("https") || m_startURL.host().isEmpty() ||
        pageUrl.host().compare(m_startURL.host(), Qt::CaseInsensitive) != 0 || pageUrl.port() != m_startURL.port())
        return std::nullopt;
    QString query = title;
    query.remove(prefix);
    const QUrl result(QStringLiteral("http://localhost/?") + query, QUrl::StrictMode);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

QString OAuthWebViewModel::errorPage(const QString& description) {
    return QStringLiteral("<p style=\"text-align:center;font:'helvetica neue', sans-serif;color:red\">") +
           description.toHtmlEscaped() + QStringLiteral("</p>");
}

QString OAuthWebViewModel::noStartUrlPage() {
    return QStringLiteral("There is no `startURL`");
}
