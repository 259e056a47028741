#pragma once

#include "Clock.h"
#include "UserPressLicence.h"
#include "WebView.h"

#include <QList>
#include <QStringList>
#include <QPointer>
#include <QSslCertificate>

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// The web view over QtWebEngine. An off-the-record view gets a profile of
// its own that keeps nothing on disk and is dropped with the view.
//
// The engine's view, page and profile are made when the view is first asked
// to show something (load() or setHtml()): Chromium and its helper processes
// start only then, never for a screen that merely holds a web view.
//
// A page leaves the view for the user's browser only by the user's own
// hand (UserPressLicence): a press of the left or middle mouse button on the
// page, or Return or Enter (not a held key's repeat) that goes to the page,
// licenses one such navigation within UserPressLicence::Validity; typing
// licenses nothing, and nor does a press or key that answers the engine's
// own dialog (a page's alert or confirm) or closes its context menu. A
// clicked link counts as one only with a licence, which it uses up (a
// script's navigation, which the engine reports as a clicked link too,
// reaches the policy as Other); a page's request for a new window reaches
// the policy as a clicked link only when the engine saw the user start it
// and a licence is left, which it uses up, and is dropped otherwise. So one
// press opens the browser at most once, by a link or by a window. A page's
// own handler of Return can still use the licence of the user's Return
// once, as a handler of a click can use the click's.
//
// A licence holds only while the document it was made on is the main
// frame's: it ends when the main frame commits another document, so a press
// on a page whose own move to the next page is under way (an address it set,
// a form the click sent) licenses nothing on that next page. A move within
// the document (a fragment, a history entry a page pushes) ends nothing. The
// engine tells no such commit (its address change comes for moves within a
// document too and not for a new document at the same address; its load
// signals come at a load's start and end), so a script of the application's
// own world, run as each main-frame document is made and before any script
// of the document, tells it by a console message.
//
// The Chromium sandbox stays on; only tests switch it off (they run as root
// on the build machines), through QTWEBENGINE_DISABLE_SANDBOX in their own
// environment.
class EngineWebView : public WebView {
    Q_OBJECT

public:
    explicit EngineWebView(const WebViewOptions& options = {}, QWidget* parent = nullptr,
                           Clock& clock = Clock::defaultClock());
    ~EngineWebView() override;

    void load(const QUrl& url, std::chrono::milliseconds timeout = DefaultTimeout) override;
    void setHtml(const QString& html) override;
    void reload() override;
    void stop() override;
    QString title() const override;
    QUrl url() const override;
    bool canGoBack() const override;
    void setDarkAppearance(bool dark) override;

    // For tests and scripted pages: runs JavaScript in the page.
    void runJavaScript(const QString& script);
    // None until the view first showed something.
    QWebEnginePage* page() const;
    // True once the engine's view and page are made.
    bool hasEngine() const;
    bool isOffTheRecord() const;

    // Authorities besides the system's whose certificates this view accepts
    // (a development build's local back end). A certificate error is
    // accepted only when the sole problem is an unknown authority and a
    // certificate of the chain is signed by one of these.
    void setTrustedAuthorities(QList<QSslCertificate> authorities) { m_trusted = std::move(authorities); }
    static bool issuedByOneOf(const QList<QSslCertificate>& chain, const QList<QSslCertificate>& authorities);

    // Registers URL schemes of the application's own (a sign-in callback),
    // so that a navigation to one reaches the navigation policy instead of
    // the system. Call before the application object is made. The view
    // never loads such an address: it only puts it to the policy.
    static void registerSchemes(const QStringList& schemes);

    // Installs this engine as the factory's maker; its views trust `authorities` as above.
    static void install(QList<QSslCertificate> authorities = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class EngineWebPage;
    // True, once, when a licensing press of the user's came within its validity.
    bool takeUserPress();
    // False for a press or key on the engine's own dialogs and menus.
    bool pressGoesToThePage(const QObject* watched) const;
    void pageLoadStarted();
    void pageLoadFinished(bool ok, int errorCode, const QString& errorText);
    void loadTimedOut();
    QWebEngineView* engine();

    WebViewOptions m_options;
    QList<QSslCertificate> m_trusted;
    QWebEngineProfile* m_profile = nullptr;
    QWebEnginePage* m_page = nullptr;
    QWebEngineView* m_view = nullptr;
    ScopedTimer m_timeout;
    UserPressLicence m_press;
    bool m_committed = false;
    bool m_showingHtml = false;
    bool m_everLoaded = false;
};
