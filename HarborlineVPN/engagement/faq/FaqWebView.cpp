#include "FaqWebView.h"

#include <AccountSiteLinks.h>
#include <AlertEnvironment.h>
#include <AppLinks.h>
#include <ServiceWebHosts.h>
#include <Theme.h>

#include <QEvent>
#include <QUrlQuery>
#include <QVBoxLayout>

FaqWebView::FaqWebView(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)),
      m_hosts(m_options.hosts ? *m_options.hosts : ServiceWebHosts::policy(m_options.openUrl)),
      m_reload(m_options.clock ? *m_options.clock : Clock::defaultClock()) {
    if (m_options.accountSiteAuthority.isEmpty())
        m_options.accountSiteAuthority = AccountSiteLinks::fromBundle().updatePaymentInfo.authority();
    if (!m_options.isDark)
        m_options.isDark = [] { return Theme::isDark(); };
    if (!m_options.openUrl) {
        m_options.openUrl = [](const QUrl& url) {
            if (const auto& open = AlertEnvironment::shared().openUrl)
                open(url);
        };
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_webView = WebViewFactory::make({}, this);
    if (m_webView) {
        m_webView->setObjectName(QStringLiteral("faqWebView"));
        m_webView->setNavigationPolicy([this](const WebView::Navigation& n) { return decide(n); });
        layout->addWidget(m_webView);
    }
}

QUrl FaqWebView::faqPage() const {
    QUrl page;
    page.setScheme(QStringLiteral("https"));
    page.setAuthority(m_options.accountSiteAuthority);
    page.setPath(QStringLiteral("/mac-faq"));
    page.setQuery(m_options.isDark() ? QStringLiteral("mode=dark") : QStringLiteral("mode=light"));
    return appendingAppQueryItems(page);
}

void FaqWebView::loadFAQPage() {
    m_lastDark = m_options.isDark();
    m_loaded = true;
    if (m_webView) {
        m_webView->setDarkAppearance(m_lastDark);
        m_webView->load(faqPage(), WebView::DefaultTimeout);
    }
}

WebView::Policy FaqWebView::decide(const WebView::Navigation& navigation) {
    if (navigation.type == WebView::NavigationType::LinkClicked) {
        if (!navigation.url.isEmpty()) {
            const QString scheme = navigation.url.scheme();
            if (scheme == QLatin1String("https") || scheme == QLatin1String("http") ||
                scheme == QLatin1String("mailto"))
                m_options.openUrl(navigation.url);
        }
        return WebView::Policy::Cancel;
    }
    return m_hosts.decide(navigation);
}

// The hourly reload runs only while the page shows.
void FaqWebView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_reload.startRepeating(ReloadInterval, [this] {
        if (m_webView)
            m_webView->reload();
    });
}

void FaqWebView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_reload.stop();
}

void FaqWebView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) && m_loaded &&
        m_options.isDark() != m_lastDark)
        loadFAQPage();
}
