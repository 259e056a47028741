#include "OAuthWebViewController.h"

#include "AccountScreensLogging.h"

#include <L10n.h>
#include <WebPageErrorView.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

OAuthWebViewController::OAuthWebViewController(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_policy(m_options.hosts) {
    setObjectName(QStringLiteral("oauthWebView"));
    resize(600, 500);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The sheet has no address bar: this line says whose page it shows.
    m_hostLine = new QLabel(this);
    m_hostLine->setObjectName(QStringLiteral("hostLine"));
    m_hostLine->setAlignment(Qt::AlignCenter);
    m_hostLine->setTextFormat(Qt::PlainText);
    m_hostLine->setContentsMargins(8, 4, 8, 4);
    QFont small = m_hostLine->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_hostLine->setFont(small);
    column->addWidget(m_hostLine);

    auto* pageArea = new QWidget(this);
    auto* stack = new QStackedLayout(pageArea);
    stack->setStackingMode(QStackedLayout::StackAll);
    WebViewFactory::NoView why = WebViewFactory::NoView::NoEngine;
    m_webView = WebViewFactory::make(m_options.webView, pageArea, &why);
    if (m_webView) {
        m_webView->setObjectName(QStringLiteral("webView"));
        m_webView->setNavigationPolicy([this](const WebView::Navigation& n) { return decide(n); });
        connect(m_webView, &WebView::urlChanged, this, [this](const QUrl& url) { setShownPage(url); });
        connect(m_webView, &WebView::loadFinished, this, [this](const QUrl& url) {
            setShownPage(url);
            pageFinished();
        });
        connect(m_webView, &WebView::loadFailed, this, [this](const WebView::LoadError& e) { pageFailed(e); });
        m_webView->setVisible(false);
        stack->addWidget(m_webView);
    }
    m_overlay = new QWidget(pageArea);
    m_overlay->setObjectName(QStringLiteral("loadingOverlay"));
    auto* overlayLayout = new QVBoxLayout(m_overlay);
    m_progressIndicator = new QProgressBar(m_overlay);
    m_progressIndicator->setObjectName(QStringLiteral("progressIndicator"));
    m_progressIndicator->setRange(0, 0);
    m_progressIndicator->setTextVisible(false);
    m_progressIndicator->setFixedWidth(120);
    overlayLayout->addStretch();
    overlayLayout->addWidget(m_progressIndicator, 0, Qt::AlignCenter);
    overlayLayout->addStretch();
    stack->addWidget(m_overlay);
    stack->setCurrentWidget(m_overlay);
    if (!m_webView) {
        // No page will come: the sheet says why in its place, and Cancel
        // closes it.
        m_noPage = new WebPageErrorView(pageArea);
        m_noPage->setNoView(why);
        stack->addWidget(m_noPage);
        stack->setCurrentWidget(m_noPage);
        m_overlay->hide();
    }
    column->addWidget(pageArea, 1);

    if (m_options.willBecomeSheet) {
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(10, 10, 10, 10);
        buttons->addStretch();
        m_cancelButton = new QPushButton(L10n::text("button.cancel"), this);
        m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
        m_cancelButton->setFixedWidth(120);
        // Enter belongs to the page (it sends the sign-in form): the sheet
        // has no default button to take it.
        m_cancelButton->setAutoDefault(false);
        connect(m_cancelButton, &QPushButton::clicked, this, &OAuthWebViewController::cancel);
        buttons->addWidget(m_cancelButton);
        column->addLayout(buttons);
    }
}

OAuthWebViewController::~OAuthWebViewController() = default;

void OAuthWebViewController::setStartURL(const QUrl& url) {
    const bool first = m_model.startURL().isEmpty();
    m_model.setStartURL(url);
    if (first && !url.isEmpty() && m_requested)
        load(url);
}

void OAuthWebViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    appear();
}

void OAuthWebViewController::appear() {
    if (m_requested || !m_webView)
        return;
    m_requested = true;
    if (!m_model.startURL().isEmpty())
        load(m_model.startURL());
    else {
        setShownPage({});
        m_webView->setHtml(OAuthWebViewModel::noStartUrlPage());
        revealPage();
    }
}

void OAuthWebViewController::load(const QUrl& url) {
    if (m_webView)
        m_webView->load(url, WebView::DefaultTimeout);
}

void OAuthWebViewController::cancel() {
    if (m_webView)
        m_webView->stop();
    if (onWillCancel)
        onWillCancel();
}

bool OAuthWebViewController::isLoadingOverlayShown() const {
    return m_overlay && !m_overlay->isHidden();
}

WebView::Policy OAuthWebViewController::decide(const WebView::Navigation& navigation) {
    if (onIntercept && navigation.mainFrame && m_model.matchesIntercept(navigation.url)) {
        qCInfo(lcAccountScreens) << "caught the navigation to the redirect address";
        return onIntercept(navigation.url) ? WebView::Policy::Cancel : WebView::Policy::Allow;
    }
    if (!navigation.mainFrame && navigation.url.scheme() == QLatin1String("about"))
        return WebView::Policy::Allow;
    return m_policy.decide(navigation, m_shownPage);
}

void OAuthWebViewController::setShownPage(const QUrl& url) {
    m_shownPage = url;
    m_hostLine->setText(SignInSheetPolicy::hostLine(url));
}

void OAuthWebViewController::pageFinished() {
    if (const auto result = m_model.outOfBandResult(m_webView->title(), m_webView->url())) {
        if (onIntercept)
            onIntercept(*result);
        return;
    }
    revealPage();
}

void OAuthWebViewController::pageFailed(const WebView::LoadError& error) {
    if (error.cancelled)
        return;
    // Also a failure before the page committed: the spinner must not turn on.
    showLoadError(error.description);
}

void OAuthWebViewController::showLoadError(const QString& description) {
    revealPage();
    setShownPage({});
    if (m_webView)
        m_webView->setHtml(OAuthWebViewModel::errorPage(description));
}

void OAuthWebViewController::revealPage() {
    m_overlay->hide();
    if (m_webView) {
        m_webView->show();
        m_webView->raise();
    }
}
