#pragma once

#include "Clock.h"
#include "WebHostPolicy.h"
#include "WebView.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;
class WebPageWindow;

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

// The FAQ page of the account site, in a web window of its own: in its
// place the screen shows one line and a button that opens (or raises) that
// window. The page is the light or dark variant by the application's
// appearance (reloaded when it changes), reloaded every hour while its
// window shows, and every link the user clicks opens in the browser
// instead. Redirects and the page's own navigation stay in the window as
// long as they remain on the service's sites.
class FaqWebView : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds ReloadInterval{3600 * 1000};
    using OpenUrl = std::function<void(const QUrl&)>;

    using Options = FaqWebViewOptions;

    explicit FaqWebView(Options options = {}, QWidget* parent = nullptr);

    // "https://<account site>/mac-faq?mode=light|dark" with the application's query items.
    QUrl faqPage() const;
    // Loads the page in its window and shows the window, raised.
    void loadFAQPage();
    WebPageWindow* pageWindow() const { return m_window; }
    // None until the page was first loaded.
    WebView* webView() const;
    QPushButton* openButton() const { return m_open; }

protected:
    void changeEvent(QEvent* event) override;

private:
    WebView::Policy decide(const WebView::Navigation& navigation);

    Options m_options;
    WebHostPolicy m_hosts;
    QLabel* m_line;
    QPushButton* m_open;
    WebPageWindow* m_window;
    ScopedTimer m_reload;
    bool m_lastDark = false;
    bool m_loaded = false;
};
