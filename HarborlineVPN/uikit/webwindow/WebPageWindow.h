#pragma once

#include "WebView.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <optional>

class QStackedLayout;
class WebPageErrorView;

// A window of its own for one web page (the FAQ, release notes): screens of
// the main window keep a small native page and open the web page here, so
// that the main window never holds a web engine view.
//
// The web view is made when the window first loads a page. A page that
// could not be loaded at all shows WebPageErrorView, whose Retry loads the
// last page again; a page that loads (an HTTP error page of the site's own
// included) shows the page; an address the window's policy refuses shows
// that the page cannot be shown here, and so does a page no web view could
// be made for (the sentence says why). Closing the window hides it and ends
// its web view (its page and the page's renderer); the window lives as long
// as its owner, and its next load makes a view again.
class WebPageWindow : public QWidget {
    Q_OBJECT

public:
    explicit WebPageWindow(const QString& title, WebViewOptions options = {}, QWidget* owner = nullptr);

    // Loads `url` (the window need not show).
    void load(const QUrl& url, std::chrono::milliseconds timeout = WebView::DefaultTimeout);
    // Shows the window, raised and active.
    void present();
    void reload();
    void setNavigationPolicy(WebView::NavigationPolicy policy);
    void setDarkAppearance(bool dark);

    // None until the first load, and again once the window was closed.
    WebView* webView() const { return m_webView; }
    WebPageErrorView* errorView() const { return m_error; }
    bool isShowingError() const;
    QUrl lastRequested() const { return m_requested; }

signals:
    void shown();
    void hidden();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    WebView* ensureWebView();
    void showPage();
    void pageFailed(const WebView::LoadError& error);

    WebViewOptions m_options;
    WebView::NavigationPolicy m_policy;
    std::optional<bool> m_dark;
    QStackedLayout* m_stack;
    QPointer<WebView> m_webView;
    WebPageErrorView* m_error;
    QUrl m_requested;
    std::chrono::milliseconds m_timeout = WebView::DefaultTimeout;
};
