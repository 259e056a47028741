#pragma once

#include "Clock.h"
#include "WebHostPolicy.h"
#include "WebView.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

// What the FAQ page reaches outside itself; an empty member takes the
// default named beside it.
struct FaqWebViewOptions {
    QString accountSiteAuthority;             // AccountSiteLinks::fromBundle()'s host
    std::function<bool()> isDark;             // Theme::isDark()
    std::function<void(const QUrl&)> openUrl; // AlertEnvironment's openUrl
    std::optional<WebHostPolicy> hosts;       // ServiceWebHosts::policy()
    Clock* clock = nullptr;
};

// The FAQ page of the account site in a web view: the light or dark
// variant by the application's appearance (reloaded when it changes), a
// reload every hour while it shows, and every link the user clicks opened
// in the browser instead. Redirects and the page's own navigation stay in
// the view as long as they remain on the service's sites.
class FaqWebView : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds ReloadInterval{3600 * 1000};
    using OpenUrl = std::function<void(const QUrl&)>;

    using Options = FaqWebViewOptions;

    explicit FaqWebView(Options options = {}, QWidget* parent = nullptr);

    // "https://<account site>/mac-faq?mode=light|dark" with the application's query items.
    QUrl faqPage() const;
    void loadFAQPage();
    WebView* webView() const { return m_webView; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    WebView::Policy decide(const WebView::Navigation& navigation);

    Options m_options;
    WebHostPolicy m_hosts;
    QPointer<WebView> m_webView;
    ScopedTimer m_reload;
    bool m_lastDark = false;
    bool m_loaded = false;
};
