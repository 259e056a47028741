#include "FaqWebView.h"

#include <AccountSiteLinks.h>
#include <AlertEnvironment.h>
#include <AppLinks.h>
#include <L10n.h>
#include <PlainTextLabel.h>
#include <ServiceWebHosts.h>
#include <Theme.h>
#include <WebPageWindow.h>

#include <QEvent>
#include <QLabel>
#include <QPushButton>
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
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(12);
    m_line = PlainTextLabel::make(this, "faqWindowLine", {13, false, true, Qt::AlignHCenter},
                                  L10n::text("faq.window.message"));
    layout->addWidget(m_line);
    m_open = new QPushButton(L10n::text("faq.window.open"), this);
    m_open->setObjectName(QStringLiteral("openFaqButton"));
    m_open->setAccessibleName(L10n::text("faq.window.open"));
    layout->addWidget(m_open, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    connect(m_open, &QPushButton::clicked, this, &FaqWebView::loadFAQPage);

    m_window = new WebPageWindow(L10n::text("support.option.faq"), {}, this);
    m_window->setNavigationPolicy([this](const WebView::Navigation& n) { return decide(n); });
    // The hourly reload runs only while the page's window shows.
    connect(m_window, &WebPageWindow::shown, this, [this] {
        m_reload.startRepeating(ReloadInterval, [this] { m_window->reload(); });
    });
    connect(m_window, &WebPageWindow::hidden, this, [this] { m_reload.stop(); });
}

WebView* FaqWebView::webView() const {
    return m_window->webView();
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
    m_window->setDarkAppearance(m_lastDark);
    m_window->load(faqPage(), WebView::DefaultTimeout);
    m_window->present();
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

void FaqWebView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only a page that shows follows the appearance: a closed window has no
    // page, and loadFAQPage() loads the variant of the day when it opens.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) && m_loaded &&
        m_window->isVisible() && m_options.isDark() != m_lastDark) {
        m_lastDark = m_options.isDark();
        m_window->setDarkAppearance(m_lastDark);
        m_window->load(faqPage(), WebView::DefaultTimeout);
    }
}
