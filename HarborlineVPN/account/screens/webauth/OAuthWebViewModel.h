#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The decisions of the OAuth web page: which navigation is the redirect to
// catch, the result an out-of-band page puts in its title, and the error
// page. Qt Core only.
class OAuthWebViewModel {
public:
    // The redirect address to catch. A text that does not parse as a URL is
    // dropped (the previous address stays); none clears it.
    void setInterceptURLString(const std::optional<QString>& text);
    const std::optional<QString>& interceptURLString() const { return m_interceptURLString; }
    const std::optional<QUrl>& interceptComponents() const { return m_intercept; }

    // The page the sign-in starts on; out-of-band results are taken from its host only.
    void setStartURL(const QUrl& url) { m_startURL = url; }
    const QUrl& startURL() const { return m_startURL; }

    // True when `url` goes to the redirect address: same scheme, host and
    // path (an empty path and "/" count as one); query and fragment are not
    // compared.
    bool matchesIntercept(const QUrl& url) const;

    // For a finished page under an out-of-band redirect ("urn:ietf:wg:
    // oauth:2.0:oob..."): the result URL "http://localhost/?<query>" made of
    // a title "Success <query>", when the page is on the start page's host.
    std::optional<QUrl> outOfBandResult(const QString& title, const QUrl& pageUrl) const;

    // The red, centred text of a failed load; the description is escaped.
    static QString errorPage(const QString& description);
    static QString noStartUrlPage();

private:
    std::optional<QString> m_interceptURLString;
    std::optional<QUrl> m_intercept;
    QUrl m_startURL;
};
