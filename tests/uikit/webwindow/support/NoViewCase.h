#pragma once

#include <WebView.h>

#include <QList>

// Each reason a screen gets no web view from the factory, with the
// sentence the screen shows in the page's place (a text key).
struct NoViewCase {
    const char* name;
    WebViewFactory::NoView why;
    const char* message;

    // Sets the factory up to make no view for this reason: fake views
    // behind a gate that refuses, or no engine at all.
    void install() const;

    static QList<NoViewCase> all();
};
