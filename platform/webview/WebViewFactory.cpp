#include "WebView.h"

#include "WebViewLogging.h"

namespace {
WebViewFactory::Maker& maker() {
    static WebViewFactory::Maker instance;
    return instance;
}
} // namespace

WebView* WebViewFactory::make(const WebViewOptions& options, QWidget* parent) {
    if (!maker()) {
        qCWarning(lcWebView) << "no web engine installed; the page stays empty";
        return nullptr;
    }
    return maker()(options, parent);
}

void WebViewFactory::setMaker(Maker value) {
    maker() = std::move(value);
}

bool WebViewFactory::hasMaker() {
    return bool(maker());
}
