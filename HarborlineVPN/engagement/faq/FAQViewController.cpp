#include "FAQViewController.h"

#include <AlertAddresses.h>
#include <AlertEnvironment.h>
#include <AppLinks.h>
#include <L10n.h>
#include <PVButton.h>

#include <QShowEvent>
#include <QVBoxLayout>

FAQViewController::FAQViewController(FaqWebView::Options options, std::function<EventTracker()> makeTracker,
                                     QWidget* parent)
    : QWidget(parent), m_makeTracker(std::move(makeTracker)) {
    setObjectName(QStringLiteral("FAQViewController"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_webView = new FaqWebView(std::move(options), this);
    layout->addWidget(m_webView);
}

void FAQViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_opened) {
        m_opened = true;
        m_webView->loadFAQPage();
    }
    const EventTracker tracker = m_makeTracker ? m_makeTracker() : EventTracker::makeDefault();
    tracker.track(AnalyticsEvent::AppViewFaqs);
}
