#pragma once

#include "EventTracker.h"
#include "FaqWebView.h"

#include <QWidget>

#include <functional>
#include <optional>

// A screen around one FAQ page: it opens the page's window when it first
// appears and sends "app_view_faqs" each time it appears.
class FAQViewController : public QWidget {
    Q_OBJECT

public:
    explicit FAQViewController(FaqWebView::Options options = {},
                               std::function<EventTracker()> makeTracker = nullptr, QWidget* parent = nullptr);
    FaqWebView* webView() const { return m_webView; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    FaqWebView* m_webView;
    bool m_opened = false;
    std::function<EventTracker()> m_makeTracker;
};
