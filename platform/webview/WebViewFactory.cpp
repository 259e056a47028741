#include "WebView.h"

#include "WebViewLogging.h"

namespace {
struct Installed {
    WebViewFactory::Maker maker;
    WebViewFactory::Gate gate;
};

Installed& installed() {
    static Installed instance;
    return instance;
}
} // namespace

WebView* WebViewFactory::make(const WebViewOptions& options, QWidget* parent, NoView* why) {
    const Installed& factory = installed();
    std::optional<NoView> refused = factory.gate ? factory.gate() : std::nullopt;
    if (!refused && !factory.maker) {
        qCWarning(lcWebView) << "no web engine installed; the page stays empty";
        refused = NoView::NoEngine;
    }
    WebView* view = refused ? nullptr : factory.maker(options, parent);
    if (!view && why)
        *why = refused.value_or(NoView::NoEngine);
    return view;
}

void WebViewFactory::setMaker(Maker maker, Gate gate) {
    installed() = {std::move(maker), std::move(gate)};
}

bool WebViewFactory::hasMaker() {
    return bool(installed().maker);
}
