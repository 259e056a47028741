#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// One web page inside a screen. The screens see only this interface; the
// engine behind it (EngineWebView, QtWebEngine) is linked by the program and
// the real-engine tests only, so that screen tests run over a fake.
//
// Every navigation the page wants to make (a load, a click on a link, a
// redirect, a form) is put to the navigation policy first; without one every
// navigation is allowed. A load that does not commit within its time-out, or
// fails, ends in loadFailed(); `provisional` tells a failure before the page
// committed (nothing of it shown yet) from one after.
//
// A page never opens a window of its own, starts a download or is granted
// a device or other permission. A navigation reaches the policy as
// LinkClicked only when the user's own press started it (a page's script
// that sets the address or follows a link arrives as Other or Redirect); a
// window a page opens at the user's click arrives as a clicked link of the
// main frame, and one opened without is dropped.
class WebView : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultTimeout{60000};

    enum class NavigationType { LinkClicked, Typed, FormSubmitted, BackForward, Reload, Redirect, Other };
    struct Navigation {
        QUrl url;
        NavigationType type = NavigationType::Other;
        bool mainFrame = true;
    };
    enum class Policy { Allow, Cancel };
    using NavigationPolicy = std::function<Policy(const Navigation&)>;

    struct LoadError {
        // The error's code as the engine gives it; TimedOut and Cancelled are ours.
        int code = 0;
        QString description;
        bool provisional = false;
        bool timedOut = false;
        bool cancelled = false;
    };

    explicit WebView(QWidget* parent = nullptr) : QWidget(parent) {}

    virtual void load(const QUrl& url, std::chrono::milliseconds timeout = DefaultTimeout) = 0;
    // Shows a page made here (the error page); never a navigation of the policy.
    virtual void setHtml(const QString& html) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual QString title() const = 0;
    virtual QUrl url() const = 0;
    // True once anything has been shown.
    virtual bool canGoBack() const = 0;
    // The program's appearance. The engine's view paints nothing of it
    // behind the page, whose colours stay the page's own (EngineWebView).
    virtual void setDarkAppearance(bool dark) = 0;

    void setNavigationPolicy(NavigationPolicy policy) { m_policy = std::move(policy); }
    Policy decide(const Navigation& navigation) const {
        return m_policy ? m_policy(navigation) : Policy::Allow;
    }

signals:
    void loadStarted(const QUrl& url);
    void loadFinished(const QUrl& url);
    // The address of the page shown changed (a page committed, or the
    // engine's own load moved on by a redirect).
    void urlChanged(const QUrl& url);
    void loadFailed(const WebView::LoadError& error);
    void titleChanged(const QString& title);

private:
    NavigationPolicy m_policy;
};

// What a screen asks of the web view it makes.
struct WebViewOptions {
    // Nothing kept between runs or shared with other views: no cookies, no
    // cache, no storage on disk (an ephemeral, off-the-record session).
    bool offTheRecord = false;
};

// Makes web views; the program installs the engine's, tests install fakes.
// A screen that gets no view shows, in the page's place, why (NoView).
class WebViewFactory {
public:
    // Why make() made no view.
    enum class NoView {
        // No engine is installed, or it could not be loaded.
        NoEngine,
        // The program runs as root with Chromium's sandbox on, which the
        // engine cannot start with (WebEngineSandbox).
        RootWithSandbox,
    };

    using Maker = std::function<WebView*(const WebViewOptions& options, QWidget* parent)>;
    // Asked before the maker each time: a reason means that no view can be
    // made now, and the maker is not called.
    using Gate = std::function<std::optional<NoView>()>;

    // Null when no view could be made; `why` then says why.
    static WebView* make(const WebViewOptions& options = {}, QWidget* parent = nullptr, NoView* why = nullptr);
    static void setMaker(Maker maker, Gate gate = {});
    static bool hasMaker();
};
