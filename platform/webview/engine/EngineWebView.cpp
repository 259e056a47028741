#include "EngineWebView.h"

#include "WebViewLogging.h"

#include <QChildEvent>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>

#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace {

// The script that tells each document the main frame commits, and what it
// says; the engine names the source of a script's messages after the script.
constexpr QLatin1String DocumentScriptName("harborline-document");
constexpr QLatin1String DocumentScriptSource("userscript:harborline-document");
constexpr QLatin1String DocumentCommitted("harborline: a document was committed");

// Runs as each document of the main frame is made, before any script of the
// document's own, in the application's world, which a page cannot reach.
QWebEngineScript documentScript() {
    QWebEngineScript script;
    script.setName(DocumentScriptName);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(QStringLiteral("console.debug('%1');").arg(DocumentCommitted));
    return script;
}

} // namespace

// The page that puts each navigation to the view's policy.
class EngineWebPage : public QWebEnginePage {
public:
    EngineWebPage(QWebEngineProfile* profile, EngineWebView* owner)
        : QWebEnginePage(profile, owner), m_owner(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // The page the view made itself (the error page).
        if (m_owner->m_showingHtml && url.scheme() == QLatin1String("data"))
            return true;
        WebView::NavigationType kind = convert(type);
        // The engine reports a script's navigation (an address set, a
        // link clicked from script) as a clicked link too: only one that
        // follows the user's press counts as one.
        if (kind == WebView::NavigationType::LinkClicked && !m_owner->takeUserPress()) {
            qCInfo(lcWebView) << "a page's navigation without the user's click:" << url.host();
            kind = WebView::NavigationType::Other;
        }
        WebView::Navigation navigation{url, kind, isMainFrame};
        const bool allowed = m_owner->decide(navigation) == WebView::Policy::Allow;
        if (!allowed && isMainFrame)
            m_owner->m_timeout.stop();
        return allowed;
    }

    // The document script's message comes from the document's renderer
    // ahead of any navigation the document asks for. A page that writes the
    // same message only ends the licence it could have used.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override {
        if (source == DocumentScriptSource && message == DocumentCommitted) {
            m_owner->m_press.documentCommitted();
            return;
        }
        QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    }

    // No page ever gets a window of its own: a page's request for one
    // reaches the view as newWindowRequested() (which the engine sends only
    // when no page is made here).
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    static WebView::NavigationType convert(NavigationType type) {
        switch (type) {
        case NavigationTypeLinkClicked:
            return WebView::NavigationType::LinkClicked;
        case NavigationTypeTyped:
            return WebView::NavigationType::Typed;
        case NavigationTypeFormSubmitted:
            return WebView::NavigationType::FormSubmitted;
        case NavigationTypeBackForward:
            return WebView::NavigationType::BackForward;
        case NavigationTypeReload:
            return WebView::NavigationType::Reload;
        case NavigationTypeRedirect:
            return WebView::NavigationType::Redirect;
        default:
            return WebView::NavigationType::Other;
        }
    }

    EngineWebView* m_owner;
};

namespace {

QStringList& registeredSchemes() {
    static QStringList schemes;
    return schemes;
}

} // namespace

// Requests of the application's own schemes are never answered: the
// page's navigation to one (a sign-in callback) reached the view's policy
// before it got here; anything else (an image, a script, a frame's
// resource a page asks for) is failed and decides nothing.
class OwnSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    explicit OwnSchemeHandler(QObject* parent) : QWebEngineUrlSchemeHandler(parent) {}

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        qCInfo(lcWebView) << "refused a request of the application's own scheme:" << job->requestUrl().scheme();
        job->fail(QWebEngineUrlRequestJob::RequestAborted);
    }
};

void EngineWebView::registerSchemes(const QStringList& schemes) {
    for (const QString& name : schemes) {
        if (registeredSchemes().contains(name))
            continue;
        QWebEngineUrlScheme scheme(name.toLatin1());
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        // Not a local scheme: the sign-in page's redirect must be able to reach it.
        scheme.setFlags({});
        QWebEngineUrlScheme::registerScheme(scheme);
        registeredSchemes().append(name);
    }
}

EngineWebView::EngineWebView(const WebViewOptions& options, QWidget* parent, Clock& clock)
    : WebView(parent), m_options(options), m_timeout(clock), m_press(clock) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Chromium starts with the first profile or page; neither is made before
// the view is first asked to show something.
QWebEngineView* EngineWebView::engine() {
    if (m_view)
        return m_view;
    m_view = new QWebEngineView(this);
    if (m_options.offTheRecord) {
        // A profile without a storage name is off the record.
        m_profile = new QWebEngineProfile(this);
        // Nothing is downloaded (the default profile's views never accept one either).
        connect(m_profile, &QWebEngineProfile::downloadRequested, this, [](QWebEngineDownloadRequest* download) {
            qCInfo(lcWebView) << "refused a download";
            download->cancel();
        });
    }
    if (m_profile) {
        for (const QString& scheme : registeredSchemes())
            m_profile->installUrlSchemeHandler(scheme.toLatin1(), new OwnSchemeHandler(m_profile));
    }
    auto* page = new EngineWebPage(m_profile ? m_profile : QWebEngineProfile::defaultProfile(), this);
    m_page = page;
    // The user's press licenses only on the document it was made on.
    page->scripts().insert(documentScript());
    m_view->setPage(page);
    // The user's presses, wherever in the engine's view (its page is drawn
    // by a child widget made later).
    m_view->installEventFilter(this);
    for (QObject* child : m_view->findChildren<QObject*>())
        child->installEventFilter(this);
    layout()->addWidget(m_view);

    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            pageLoadStarted();
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            pageLoadFinished(true, 0, {});
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            // An HTTP error reply that carries a page of its own (a sign-in
            // form answering 401 with its message) is that page, shown.
            if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && !info.isErrorPage()) {
                qCInfo(lcWebView) << "a page answered with HTTP status" << info.errorCode();
                pageLoadFinished(true, 0, {});
                break;
            }
            pageLoadFinished(false, info.errorCode(), info.errorString());
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            pageLoadFinished(false, -999, QStringLiteral("The load was stopped."));
            break;
        }
    });
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
        m_committed = true;
        emit urlChanged(url);
    });
    connect(page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        const QUrl url = request.requestedUrl();
        // A window uses up the user's press as a clicked link does.
        if (!request.isUserInitiated() || !takeUserPress()) {
            qCInfo(lcWebView) << "refused a window a page opened without the user's click:" << url.host();
            return;
        }
        // Put to the policy as the link the user clicked; an allowed page
        // loads in this view, never in a window of its own.
        if (decide({url, WebView::NavigationType::LinkClicked, true}) == WebView::Policy::Allow)
            load(url);
    });
    connect(page, &QWebEnginePage::featurePermissionRequested, page,
            [page](const QUrl& origin, QWebEnginePage::Feature feature) {
                qCInfo(lcWebView) << "refused a page's request for a permission:" << origin.host() << feature;
                page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    connect(page, &QWebEnginePage::titleChanged, this, &WebView::titleChanged);
    connect(page, &QWebEnginePage::certificateError, this, [this](QWebEngineCertificateError error) {
        if (error.type() == QWebEngineCertificateError::CertificateAuthorityInvalid &&
            issuedByOneOf(error.certificateChain(), m_trusted)) {
            error.acceptCertificate();
            return;
        }
        qCWarning(lcWebView) << "refused a page whose certificate is not trusted:" << error.url().host();
        error.rejectCertificate();
    });
    return m_view;
}

bool EngineWebView::hasEngine() const {
    return m_view != nullptr;
}

EngineWebView::~EngineWebView() {
    // The view, then its page, then the page's profile: a profile released
    // while a page of it lives is never freed, and the page's renderer
    // process would stay.
    delete m_view;
    m_view = nullptr;
    delete m_page;
    m_page = nullptr;
    delete m_profile;
    m_profile = nullptr;
}

bool EngineWebView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        // A key the page left unhandled comes back to this view itself
        // (the engine's view's parent), not through this filter: it is
        // never a second press.
        if (pressGoesToThePage(watched))
            m_press.notice(*event);
        break;
    case QEvent::ChildAdded:
        if (QObject* child = static_cast<QChildEvent*>(event)->child())
            child->installEventFilter(this);
        break;
    default:
        break;
    }
    return WebView::eventFilter(watched, event);
}

// The engine's dialogs (a page's alert, confirm or prompt) and menus (the
// view's context menu) are windows of their own, children of the engine's
// view: a press or key that answers or closes one is the user's answer to
// the engine, not a press on the page. Only one that goes to a widget of the
// view's own window reaches the page.
bool EngineWebView::pressGoesToThePage(const QObject* watched) const {
    return watched->isWidgetType() && static_cast<const QWidget*>(watched)->window() == window();
}

bool EngineWebView::takeUserPress() {
    return m_press.take();
}

void EngineWebView::install(QList<QSslCertificate> authorities) {
    WebViewFactory::setMaker([authorities](const WebViewOptions& options, QWidget* parent) -> WebView* {
        auto* view = new EngineWebView(options, parent);
        view->setTrustedAuthorities(authorities);
        return view;
    });
}

namespace {

struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

X509Ptr toX509(const QSslCertificate& certificate) {
    const QByteArray der = certificate.toDer();
    const auto* data = reinterpret_cast<const unsigned char*>(der.constData());
    return X509Ptr(d2i_X509(nullptr, &data, der.size()));
}

} // namespace

bool EngineWebView::issuedByOneOf(const QList<QSslCertificate>& chain, const QList<QSslCertificate>& authorities) {
    for (const QSslCertificate& certificate : chain) {
        const X509Ptr subject = toX509(certificate);
        if (!subject)
            continue;
        for (const QSslCertificate& authority : authorities) {
            const X509Ptr issuer = toX509(authority);
            if (!issuer || X509_check_issued(issuer.get(), subject.get()) != X509_V_OK)
                continue;
            EVP_PKEY* key = X509_get0_pubkey(issuer.get());
            if (key && X509_verify(subject.get(), key) == 1)
                return true;
        }
    }
    return false;
}

void EngineWebView::load(const QUrl& url, std::chrono::milliseconds timeout) {
    m_showingHtml = false;
    m_everLoaded = true;
    QWebEngineView* view = engine();
    m_timeout.start(timeout, [this] { loadTimedOut(); });
    view->load(url);
}

void EngineWebView::setHtml(const QString& html) {
    m_showingHtml = true;
    m_everLoaded = true;
    m_timeout.stop();
    engine()->setHtml(html);
}

void EngineWebView::reload() {
    if (m_view)
        m_view->reload();
}

void EngineWebView::stop() {
    m_timeout.stop();
    if (m_view)
        m_view->stop();
}

QString EngineWebView::title() const {
    return m_view ? m_view->title() : QString();
}

QUrl EngineWebView::url() const {
    return m_view ? m_view->url() : QUrl();
}

bool EngineWebView::canGoBack() const {
    return m_everLoaded;
}

void EngineWebView::setDarkAppearance(bool) {
    // Nothing of the appearance is painted behind the page: the engine's
    // colour scheme is the process's, fixed when it starts, so a page that
    // sets no colours of its own keeps its default dark text, which reads
    // only on its own default light background. A page that has a dark
    // look learns the appearance from its address, where the program's
    // link carries it (the FAQ's).
}

void EngineWebView::runJavaScript(const QString& script) {
    if (m_view)
        m_view->page()->runJavaScript(script);
}

QWebEnginePage* EngineWebView::page() const {
    return m_view ? m_view->page() : nullptr;
}

bool EngineWebView::isOffTheRecord() const {
    return m_view ? m_view->page()->profile()->isOffTheRecord() : m_options.offTheRecord;
}

void EngineWebView::pageLoadStarted() {
    m_committed = false;
    if (!m_showingHtml)
        emit loadStarted(m_view->url());
}

void EngineWebView::pageLoadFinished(bool ok, int errorCode, const QString& errorText) {
    m_timeout.stop();
    if (m_showingHtml)
        return;
    if (ok) {
        emit loadFinished(m_view->url());
        return;
    }
    LoadError error;
    error.code = errorCode;
    error.description = errorText;
    error.provisional = !m_committed;
    error.cancelled = errorCode == -999 || errorCode == -3; // stopped, or aborted by a refused navigation
    qCInfo(lcWebView) << "a page failed to load, code" << errorCode << (error.provisional ? "(provisional)" : "");
    emit loadFailed(error);
}

void EngineWebView::loadTimedOut() {
    if (m_view)
        m_view->stop();
    LoadError error;
    error.code = -1001;
    error.description = tr("The request timed out.");
    error.provisional = !m_committed;
    error.timedOut = true;
    emit loadFailed(error);
}
