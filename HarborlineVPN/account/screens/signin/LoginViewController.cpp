#include "LoginViewController.h"

#include "OnboardingCarouselView.h"
#include "ServiceWebHosts.h"

#include <AssetCatalog.h>
#include <BrandMark.h>
#include <L10n.h>
#include <PVButton.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* linkButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

LoginViewController::LoginViewController(LoginViewEnvironment environment, std::optional<WebHostPolicy> hosts,
                                         QWidget* parent)
    : QWidget(parent), m_sheets(this, hosts ? std::move(*hosts) : ServiceWebHosts::policy(environment.openUrl)) {
    setObjectName(QStringLiteral("LoginViewController"));
    Clock& clock = environment.clock ? *environment.clock : Clock::defaultClock();
    m_viewModel = std::make_unique<LoginViewModel>(std::move(environment));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);

    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setPixmap(QPixmap::fromImage(BrandMark::image(120)));
    m_lblLoading = new QLabel(L10n::text("signin.loading"), this);
    m_lblLoading->setObjectName(QStringLiteral("lblLoading"));
    m_lblLoading->setAlignment(Qt::AlignCenter);
    column->addStretch();
    column->addWidget(m_logo);
    column->addWidget(m_lblLoading);

    m_loginView = new QWidget(this);
    m_loginView->setObjectName(QStringLiteral("loginView"));
    auto* login = new QVBoxLayout(m_loginView);
    login->setContentsMargins(0, 0, 0, 0);
    login->setSpacing(10);
    m_carousel = new OnboardingCarouselView(clock, m_loginView);
    login->addWidget(m_carousel);
    m_lblSignin = new QLabel(m_loginView);
    m_lblSignin->setObjectName(QStringLiteral("lblSignin"));
    m_lblSignin->setAlignment(Qt::AlignCenter);
    m_lblSignin->setTextFormat(Qt::RichText);
    m_lblSignin->setText(QStringLiteral("<u>%1</u>").arg(L10n::text("signin.label").toHtmlEscaped()));
    login->addWidget(m_lblSignin);
    auto* signIn = new PVButton(L10n::text("signin.button"), m_loginView);
    signIn->setObjectName(QStringLiteral("btnSignin"));
    signIn->setFixedWidth(240);
    signIn->setFilledActionStyle();
    login->addWidget(signIn, 0, Qt::AlignHCenter);
    m_btnSignin = signIn;
    m_btnSocial = linkButton(L10n::text("signin.social.button"), "btnSocial", m_loginView);
    login->addWidget(m_btnSocial);
    m_activityIndicator = new QProgressBar(m_loginView);
    m_activityIndicator->setObjectName(QStringLiteral("activityIndicator"));
    m_activityIndicator->setRange(0, 0);
    m_activityIndicator->setTextVisible(false);
    m_activityIndicator->setMaximumHeight(6);
    QSizePolicy keep = m_activityIndicator->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_activityIndicator->setSizePolicy(keep);
    login->addWidget(m_activityIndicator);
    column->addWidget(m_loginView);

    m_emailView = new QWidget(this);
    m_emailView->setObjectName(QStringLiteral("emailView"));
    auto* email = new QVBoxLayout(m_emailView);
    m_btnEmail = linkButton(L10n::text("signin.email.button"), "btnEmail", m_emailView);
    email->addWidget(m_btnEmail);
    column->addWidget(m_emailView);

    m_signupView = new QWidget(this);
    m_signupView->setObjectName(QStringLiteral("signupView"));
    auto* signup = new QHBoxLayout(m_signupView);
    signup->setContentsMargins(0, 0, 0, 0);
    signup->addStretch();
    signup->addWidget(new QLabel(L10n::text("signin.new.account"), m_signupView));
    m_createAccount = linkButton(L10n::text("signin.create.account"), "createAccountButton", m_signupView);
    signup->addWidget(m_createAccount);
    signup->addStretch();
    column->addWidget(m_signupView);
    column->addStretch();

    styleLinks();

    for (QPushButton* button : {m_btnSignin, m_btnSocial, m_btnEmail})
        connect(button, &QPushButton::clicked, m_viewModel.get(), [this] { m_viewModel->startWebSignIn(); });
    connect(m_createAccount, &QPushButton::clicked, m_viewModel.get(), &LoginViewModel::signUp);
    for (auto signal : {&LoginViewModel::loadingChanged, &LoginViewModel::requestStateChanged,
                        &LoginViewModel::signInButtonsEnabledChanged, &LoginViewModel::spinnerVisibleChanged})
        connect(m_viewModel.get(), signal, this, &LoginViewController::updateState);
    m_viewModel->setWebSignInPresenter([this](const LoginViewModel::WebSignIn& r) { presentWebSignIn(r); });
    m_viewModel->setAccountPickerPresenter([this] { presentAccountPicker(); });

    updateState();
}

// The links in the orange that reads on the page in the current appearance.
void LoginViewController::styleLinks() {
    const QString colour = AssetCatalog::main().color(QStringLiteral("ActionText")).name();
    for (QPushButton* link : {m_btnSocial, m_btnEmail, m_createAccount})
        link->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; font-weight: bold; }").arg(colour));
}

void LoginViewController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        styleLinks();
}

// The page loads when it shows; hidden before its loading phase ended (the
// start-up window went on to the main content), it starts over the next time,
// so a hidden page never signs anybody in.
void LoginViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        m_viewModel->viewDidLoad();
        updateState();
    }
}

void LoginViewController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (m_loaded && m_viewModel->loading()) {
        m_viewModel->cancelLoading();
        m_loaded = false;
    }
}

LoginViewController::~LoginViewController() = default;

void LoginViewController::updateState() {
    const bool loading = m_viewModel->loading() || !m_loaded;
    m_logo->setVisible(loading);
    m_lblLoading->setVisible(loading);
    m_loginView->setVisible(!loading);
    m_signupView->setVisible(!loading);
    m_emailView->setVisible(false);
    const bool enabled = m_viewModel->signInButtonsEnabled() && m_viewModel->enableAuthentication();
    for (QPushButton* button : {m_btnSignin, m_btnSocial, m_btnEmail})
        button->setEnabled(enabled);
    m_activityIndicator->setVisible(m_viewModel->spinnerVisible());
}

void LoginViewController::presentWebSignIn(const LoginViewModel::WebSignIn& request) {
    m_sheets.presentWebSignIn(request);
}

void LoginViewController::presentAccountPicker() {
    m_sheets.presentAccountPicker(*m_viewModel);
}
