#include "NoViewCase.h"

#include <FakeWebView.h>

void NoViewCase::install() const {
    if (why == WebViewFactory::NoView::NoEngine) {
        WebViewFactory::setMaker(nullptr);
        return;
    }
    FakeWebView::install([reason = why] { return std::optional(reason); });
}

QList<NoViewCase> NoViewCase::all() {
    return {
        {"root with the sandbox on", WebViewFactory::NoView::RootWithSandbox, "webpage.root.message"},
        {"no engine installed", WebViewFactory::NoView::NoEngine, "webpage.refused.message"},
    };
}
