#include "FakeWebView.h"

#include <QPointer>

namespace {
QPointer<FakeWebView>& latest() {
    static QPointer<FakeWebView> view;
    return view;
}

int& madeCount() {
    static int count = 0;
    return count;
}
} // namespace

FakeWebView::FakeWebView(const WebViewOptions& options, QWidget* parent) : WebView(parent), m_options(options) {
    ++madeCount();
}

void FakeWebView::load(const QUrl& url, std::chrono::milliseconds timeout) {
    m_timeouts.append(timeout);
    navigate(url, NavigationType::Typed);
}

bool FakeWebView::navigate(const QUrl& url, NavigationType type) {
    if (decide({url, type, true}) != Policy::Allow)
        return false;
    m_html.clear();
    m_loads.append(url);
    m_url = url;
    emit loadStarted(url);
    emit urlChanged(url);
    return true;
}

void FakeWebView::setHtml(const QString& html) {
    m_html = html;
}

void FakeWebView::reload() {
    ++m_reloads;
}

void FakeWebView::stop() {}

void FakeWebView::finish(const QString& title) {
    m_title = title;
    emit titleChanged(title);
    emit loadFinished(m_url);
}

void FakeWebView::fail(const QString& description, bool provisional) {
    LoadError error;
    error.code = -1004;
    error.description = description;
    error.provisional = provisional;
    emit loadFailed(error);
}

void FakeWebView::install(WebViewFactory::Gate gate) {
    madeCount() = 0;
    WebViewFactory::setMaker(
        [](const WebViewOptions& options, QWidget* parent) -> WebView* {
            auto* view = new FakeWebView(options, parent);
            latest() = view;
            return view;
        },
        std::move(gate));
}

FakeWebView* FakeWebView::last() {
    return latest();
}

int FakeWebView::made() {
    return madeCount();
}
