#pragma once

#include <WebView.h>

#include <QList>

// A web view without an engine: tests play the page's part. A navigation
// goes through the view's policy like the engine's would; an allowed one
// starts loading (its address becomes the view's at once), and the test
// then finishes or fails it.
class FakeWebView : public WebView {
    Q_OBJECT

public:
    explicit FakeWebView(const WebViewOptions& options = {}, QWidget* parent = nullptr);

    void load(const QUrl& url, std::chrono::milliseconds timeout = DefaultTimeout) override;
    void setHtml(const QString& html) override;
    void reload() override;
    void stop() override;
    QString title() const override { return m_title; }
    QUrl url() const override { return m_url; }
    bool canGoBack() const override { return !m_loads.isEmpty() || !m_html.isEmpty(); }
    void setDarkAppearance(bool dark) override { m_dark = dark; }

    // The page (or the user) navigates: true when the policy allowed it and loading began.
    bool navigate(const QUrl& url, NavigationType type);
    void finish(const QString& title = QString());
    void fail(const QString& description, bool provisional);

    const WebViewOptions& options() const { return m_options; }
    const QList<QUrl>& loads() const { return m_loads; }
    const QList<std::chrono::milliseconds>& timeouts() const { return m_timeouts; }
    const QString& html() const { return m_html; }
    bool isDark() const { return m_dark; }
    int reloads() const { return m_reloads; }

    // Installs a maker that makes FakeWebViews (behind `gate`, when given,
    // as the engine's maker stands behind its own); the latest one made.
    static void install(WebViewFactory::Gate gate = {});
    static FakeWebView* last();
    // How many were made since install().
    static int made();

private:
    WebViewOptions m_options;
    QUrl m_url;
    QString m_title;
    QString m_html;
    QList<QUrl> m_loads;
    QList<std::chrono::milliseconds> m_timeouts;
    bool m_dark = false;
    int m_reloads = 0;
};
