#include "WebPageWindow.h"

#include "WebPageErrorView.h"
#include "WebViewLogging.h"

#include <QCloseEvent>
#include <QStackedLayout>

WebPageWindow::WebPageWindow(const QString& title, WebViewOptions options, QWidget* owner)
    : QWidget(owner, Qt::Window), m_options(options) {
    setObjectName(QStringLiteral("webPageWindow"));
    setWindowTitle(title);
    setAccessibleName(title);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_error = new WebPageErrorView(this);
    m_stack->addWidget(m_error);
    connect(m_error, &WebPageErrorView::retryRequested, this, [this] {
        if (!m_requested.isEmpty())
            load(m_requested, m_timeout);
    });
    resize(720, 640);
}

WebView* WebPageWindow::ensureWebView() {
    if (m_webView)
        return m_webView;
    WebViewFactory::NoView why = WebViewFactory::NoView::NoEngine;
    m_webView = WebViewFactory::make(m_options, this, &why);
    if (!m_webView) {
        m_error->setNoView(why);
        m_stack->setCurrentWidget(m_error);
        return nullptr;
    }
    m_webView->setObjectName(QStringLiteral("webPageView"));
    if (m_policy)
        m_webView->setNavigationPolicy(m_policy);
    if (m_dark)
        m_webView->setDarkAppearance(*m_dark);
    m_stack->addWidget(m_webView);
    m_stack->setCurrentWidget(m_webView);
    connect(m_webView, &WebView::loadStarted, this, [this] { showPage(); });
    connect(m_webView, &WebView::loadFinished, this, [this] { showPage(); });
    connect(m_webView, &WebView::loadFailed, this, &WebPageWindow::pageFailed);
    connect(m_webView, &WebView::titleChanged, this, [this](const QString& title) {
        if (!title.isEmpty())
            setAccessibleDescription(title);
    });
    return m_webView;
}

void WebPageWindow::load(const QUrl& url, std::chrono::milliseconds timeout) {
    m_requested = url;
    m_timeout = timeout;
    // An address the window's policy refuses would leave the window blank:
    // it says so instead, and no engine starts for it.
    if (m_policy && m_policy({url, WebView::NavigationType::Typed, true}) == WebView::Policy::Cancel) {
        qCWarning(lcWebView) << "the window was asked for a page its policy refuses:" << url.scheme() << url.host();
        m_error->setRefused(true);
        m_stack->setCurrentWidget(m_error);
        return;
    }
    m_error->setRefused(false);
    if (WebView* view = ensureWebView())
        view->load(url, timeout);
}

void WebPageWindow::present() {
    show();
    raise();
    activateWindow();
}

void WebPageWindow::reload() {
    if (!m_webView || m_error->isRefused())
        return;
    if (isShowingError())
        load(m_requested, m_timeout);
    else
        m_webView->reload();
}

void WebPageWindow::setNavigationPolicy(WebView::NavigationPolicy policy) {
    m_policy = std::move(policy);
    if (m_webView)
        m_webView->setNavigationPolicy(m_policy);
}

void WebPageWindow::setDarkAppearance(bool dark) {
    m_dark = dark;
    if (m_webView)
        m_webView->setDarkAppearance(dark);
}

bool WebPageWindow::isShowingError() const {
    return m_stack->currentWidget() == m_error;
}

void WebPageWindow::showPage() {
    if (m_webView)
        m_stack->setCurrentWidget(m_webView);
}

void WebPageWindow::pageFailed(const WebView::LoadError& error) {
    // A load the view's policy refused (or the user stopped) leaves the page as it was.
    if (error.cancelled)
        return;
    qCInfo(lcWebView) << "a page could not be loaded:" << m_requested.adjusted(QUrl::RemoveQuery).toString();
    m_stack->setCurrentWidget(m_error);
}

void WebPageWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted() || !m_webView)
        return;
    // The page and its renderer end with the window; the next load makes
    // a view again.
    WebView* view = m_webView;
    m_webView = nullptr;
    m_stack->removeWidget(view);
    view->hide();
    view->deleteLater();
}

void WebPageWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit shown();
}

void WebPageWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit hidden();
}
