#include "ReferFriendViewController.h"

#include <AssetCatalog.h>
#include <BackButton.h>
#include <L10n.h>
#include <PVButton.h>
#include <Theme.h>
#include <ToastPresenter.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

ReferFriendViewController::ReferFriendViewController(ReferFriendEnvironment environment, Clock* clock,
                                                     QWidget* parent)
    : BaseViewController(parent, environment.center ? *environment.center : NotificationCenter::defaultCenter()),
      m_viewModel(std::move(environment)), m_clock(clock ? *clock : Clock::defaultClock()) {
    setObjectName(QStringLiteral("ReferFriendViewController"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(12);

    m_back = new BackButton(L10n::text("support.back"), this);
    m_back->setObjectName(QStringLiteral("backButton"));
    auto* top = new QHBoxLayout;
    top->addWidget(m_back);
    top->addStretch();
    column->addLayout(top);

    auto* title = new QLabel(L10n::text("refer.a.friend.title"), this);
    QFont font = title->font();
    font.setPixelSize(22);
    font.setBold(true);
    title->setFont(font);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* message = new QLabel(L10n::text("refer.a.friend.message"), this);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignHCenter);
    column->addWidget(message);

    m_link = new QLineEdit(this);
    m_link->setObjectName(QStringLiteral("referralLink"));
    m_link->setReadOnly(true);
    m_link->setPlaceholderText(L10n::text("refer.a.friend.link.placeholder"));
    m_link->setMinimumHeight(36);
    column->addWidget(m_link);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("errorMessage"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    column->addWidget(m_error);

    auto* share = new PVButton(L10n::text("refer.a.friend.share"), this);
    m_share = share;
    m_share->setObjectName(QStringLiteral("shareButton"));
    share->setFilledActionStyle();
    column->addWidget(m_share);
    auto* row = new QHBoxLayout;
    m_email = new QPushButton(L10n::text("refer.a.friend.email"), this);
    m_email->setObjectName(QStringLiteral("emailButton"));
    m_copy = new QPushButton(L10n::text("refer.a.friend.copy"), this);
    m_copy->setObjectName(QStringLiteral("copyButton"));
    row->addWidget(m_email);
    row->addWidget(m_copy);
    column->addLayout(row);

    m_learn = new QLabel(this);
    m_learn->setObjectName(QStringLiteral("lblLearn"));
    m_learn->setTextFormat(Qt::RichText);
    m_learn->setAlignment(Qt::AlignHCenter);
    styleTexts();
    column->addWidget(m_learn);
    column->addStretch();

    connect(m_back, &QPushButton::clicked, this, &BaseViewController::back);
    connect(m_share, &QPushButton::clicked, this, &ReferFriendViewController::shareAppButtonClicked);
    connect(m_copy, &QPushButton::clicked, this, &ReferFriendViewController::copyLinkAction);
    connect(m_email, &QPushButton::clicked, this, [this] { m_viewModel.inviteViaEmail(); });
    connect(m_learn, &QLabel::linkActivated, this, [this] { m_viewModel.learnMore(); });
    connect(&m_viewModel, &ReferFriendViewModel::changed, this, &ReferFriendViewController::update);
    update();
}

void ReferFriendViewController::styleTexts() {
    const bool dark = Theme::isDark();
    QPalette palette = m_error->palette();
    palette.setColor(QPalette::WindowText, AssetCatalog::main().color(QStringLiteral("Error"), dark));
    m_error->setPalette(palette);
    // A link takes its colour when its text is set: it is set again in each
    // appearance.
    m_learn->setText(QStringLiteral("<a href=\"learn\" style=\"color: %1; text-decoration: underline;\">%2</a>")
                         .arg(AssetCatalog::main().color(QStringLiteral("PaletteLink"), dark).name(),
                              L10n::text("Learn more from here").toHtmlEscaped()));
}

void ReferFriendViewController::changeEvent(QEvent* event) {
    BaseViewController::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_learn)
        styleTexts();
}

void ReferFriendViewController::shareAppButtonClicked() {
    const std::optional<QString> message = m_viewModel.share();
    if (!message)
        return;
    // The desktop has no sharing services: the menu offers copying the link
    // and the e-mail invitation.
    delete m_shareMenu;
    m_shareMenu = new QMenu(this);
    m_shareMenu->setObjectName(QStringLiteral("shareMenu"));
    m_shareMenu->addAction(L10n::text("refer.a.friend.sharing.copylink"), this,
                           [this] { m_viewModel.copyFromShareMenu(); });
    m_shareMenu->addAction(L10n::text("refer.a.friend.email"), this, [this] { m_viewModel.inviteViaEmail(); });
    m_shareMenu->popup(m_share->mapToGlobal(QPoint(0, m_share->height())));
}

void ReferFriendViewController::copyLinkAction() {
    const QString toast = m_viewModel.copyLink();
    ToastPresenter::showToast(window(), toast, ToastDuration, m_clock);
}

void ReferFriendViewController::showEvent(QShowEvent* event) {
    BaseViewController::showEvent(event);
    if (!event->spontaneous())
        m_viewModel.appear();
}

void ReferFriendViewController::update() {
    m_link->setText(m_viewModel.referralLink().value_or(QString()));
    m_error->setText(m_viewModel.errorMessage().value_or(QString()));
    m_error->setVisible(m_viewModel.errorMessage().has_value());
}
