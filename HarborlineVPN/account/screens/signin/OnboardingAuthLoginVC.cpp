#include "OnboardingAuthLoginVC.h"

#include "ServiceWebHosts.h"

#include <BackButton.h>
#include <L10n.h>
#include <PVButton.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

OnboardingAuthLoginVC::OnboardingAuthLoginVC(LoginViewEnvironment environment, std::optional<WebHostPolicy> hosts,
                                             NotificationCenter* center, QWidget* parent)
    : QWidget(parent), m_sheets(this, hosts ? std::move(*hosts) : ServiceWebHosts::policy(environment.openUrl)),
      m_center(center ? *center : NotificationCenter::defaultCenter()) {
    setObjectName(QStringLiteral("OnboardingAuthLoginVC"));
    m_viewModel = std::make_unique<LoginViewModel>(std::move(environment));
    m_viewModel->model().setDelegate(m_viewModel.get());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    m_back = new BackButton(L10n::text("onboarding.auth.back"), this);
    m_back->setObjectName(QStringLiteral("backBtn"));
    column->addWidget(m_back, 0, Qt::AlignLeft);
    column->addStretch();
    auto* title = new QLabel(L10n::text("onboarding.auth.title"), this);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPixelSize(20);
    font.setBold(true);
    title->setFont(font);
    column->addWidget(title);
    m_apple = new PVButton(L10n::text("onboarding.auth.apple"), this);
    m_apple->setObjectName(QStringLiteral("appleBtn"));
    m_google = new PVButton(L10n::text("onboarding.auth.google"), this);
    m_google->setObjectName(QStringLiteral("googleBtn"));
    for (QPushButton* button : {m_apple, m_google}) {
        button->setMinimumHeight(40);
        column->addWidget(button);
    }
    m_activityIndicator = new QProgressBar(this);
    m_activityIndicator->setObjectName(QStringLiteral("activityIndicator"));
    m_activityIndicator->setRange(0, 0);
    m_activityIndicator->setTextVisible(false);
    m_activityIndicator->setMaximumHeight(6);
    column->addWidget(m_activityIndicator);
    column->addStretch();

    connect(m_back, &QPushButton::clicked, this, &OnboardingAuthLoginVC::popVC);
    connect(m_apple, &QPushButton::clicked, this,
            [this] { m_viewModel->startWebSignIn(QString::fromLatin1(AppleProvider)); });
    connect(m_google, &QPushButton::clicked, this,
            [this] { m_viewModel->startWebSignIn(QString::fromLatin1(GoogleProvider)); });
    for (auto signal : {&LoginViewModel::requestStateChanged, &LoginViewModel::signInButtonsEnabledChanged,
                        &LoginViewModel::spinnerVisibleChanged})
        connect(m_viewModel.get(), signal, this, &OnboardingAuthLoginVC::updateState);
    m_viewModel->setWebSignInPresenter([this](const LoginViewModel::WebSignIn& r) { m_sheets.presentWebSignIn(r); });
    m_viewModel->setAccountPickerPresenter([this] { m_sheets.presentAccountPicker(*m_viewModel); });
    updateState();
}

OnboardingAuthLoginVC::~OnboardingAuthLoginVC() = default;

void OnboardingAuthLoginVC::popVC() {
    m_center.post(QString::fromLatin1(UserAuthentication::ShowOnboardingAuthNotification),
                  QVariantMap{{QStringLiteral("isOnboardingAuth"), false}});
}

void OnboardingAuthLoginVC::updateState() {
    const bool enabled = m_viewModel->signInButtonsEnabled() && m_viewModel->enableAuthentication();
    for (QPushButton* button : {m_back, m_apple, m_google})
        button->setEnabled(m_viewModel->signInButtonsEnabled() && (button == m_back || enabled));
    m_activityIndicator->setVisible(m_viewModel->spinnerVisible());
}
