#include "LiveChatViewController.h"

#include <AlertAddresses.h>
#include <AlertEnvironment.h>
#include <AppLinks.h>
#include <L10n.h>
#include <PVButton.h>

#include <QVBoxLayout>

LiveChatViewController::LiveChatViewController(std::function<void(const QUrl&)> openUrl, QWidget* parent)
    : QWidget(parent), m_openUrl(std::move(openUrl)) {
    setObjectName(QStringLiteral("LiveChatViewController"));
    auto* layout = new QVBoxLayout(this);
    m_button = new PVButton(L10n::text("live.chat.button"), this);
    m_button->setObjectName(QStringLiteral("liveChatButton"));
    layout->addStretch();
    layout->addWidget(m_button);
    layout->addStretch();
    connect(m_button, &QPushButton::clicked, this, &LiveChatViewController::liveChatClicked);
}

QUrl LiveChatViewController::liveChatPage() {
    return appendingAppQueryItems(QUrl(AlertAddresses::websiteHome()));
}

void LiveChatViewController::liveChatClicked() {
    if (m_openUrl)
        m_openUrl(liveChatPage());
    else if (const auto& open = AlertEnvironment::shared().openUrl)
        open(liveChatPage());
}
