#include "MainViewController.h"

#include <AlertEnvironment.h>
#include <AppLinks.h>
#include <BundleKeys.h>
#include <L10n.h>
#include <WebLinks.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MainViewController::MainViewController(QWidget* parent) : MainViewController(Dependencies{}, parent) {}

MainViewController::MainViewController(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), m_dependencies(std::move(dependencies)),
      m_versionString(m_dependencies.versionString.value_or(BundleKeys().appVersion())) {
    setObjectName(QStringLiteral("mainViewController"));
    m_version = new QLabel(L10n::format("main.version %@", {m_versionString}), this);
    m_version->setTextFormat(Qt::PlainText);
    m_feedback = new QPushButton(L10n::text("main.feedback"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_version, 0, Qt::AlignHCenter);
    layout->addWidget(m_feedback, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    connect(m_feedback, &QPushButton::clicked, this, [this] { submitFeedback(); });
}

QUrl MainViewController::feedbackURL() {
    // The feedback page on the sign-in host.
    return appendingAppQueryItems(WebLinks::address(20).value_or(QUrl()));
}

void MainViewController::submitFeedback() const {
    (m_dependencies.eventTracker ? *m_dependencies.eventTracker : EventTracker::makeDefault())
        .track(AnalyticsEvent::AppSubmitFeedback, QVariantMap{});
    const QUrl page = feedbackURL();
    if (m_dependencies.openUrl)
        m_dependencies.openUrl(page);
    else
        AlertEnvironment::shared().open(page);
}
