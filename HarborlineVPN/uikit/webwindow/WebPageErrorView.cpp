#include "WebPageErrorView.h"

#include <AssetCatalog.h>
#include <L10n.h>
#include <PlainTextLabel.h>

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WebPageErrorView::WebPageErrorView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("webPageErrorView"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(16);
    column->addStretch(1);
    m_message = PlainTextLabel::make(this, "webPageErrorMessage", {15, false, true, Qt::AlignHCenter},
                                     L10n::text("webpage.error.message"));
    column->addWidget(m_message);
    m_retry = new QPushButton(L10n::text("webpage.error.retry"), this);
    m_retry->setObjectName(QStringLiteral("webPageRetryButton"));
    m_retry->setAccessibleName(L10n::text("webpage.error.retry"));
    m_retry->setAccessibleDescription(L10n::text("webpage.error.message"));
    m_retry->setDefault(true);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(2);
    connect(m_retry, &QPushButton::clicked, this, &WebPageErrorView::retryRequested);
    applyColors();
}

void WebPageErrorView::setRefused(bool refused) {
    m_refused = refused;
    say(refused ? "webpage.refused.message" : "webpage.error.message", !refused);
}

void WebPageErrorView::setNoView(WebViewFactory::NoView why) {
    m_refused = false;
    say(why == WebViewFactory::NoView::RootWithSandbox ? "webpage.root.message" : "webpage.refused.message", false);
}

void WebPageErrorView::say(const char* key, bool retry) {
    const QString message = L10n::text(key);
    m_message->setText(message);
    setAccessibleDescription(message);
    m_retry->setVisible(retry);
}

void WebPageErrorView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyColors();
}

void WebPageErrorView::applyColors() {
    const AssetCatalog& kit = AssetCatalog::main();
    QPalette colors = palette();
    colors.setColor(QPalette::Window, kit.color(QStringLiteral("ShellPageBackground")));
    colors.setColor(QPalette::WindowText, kit.color(QStringLiteral("ShellPageText")));
    // Setting the palette sends a palette change of its own; only set it when it differs.
    if (colors != palette())
        setPalette(colors);
}
