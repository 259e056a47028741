#include "SupportViewController1.h"

#include <AssetCatalog.h>
#include <BackButton.h>
#include <L10n.h>
#include <LiveChatViewController.h>
#include <PlainTextLabel.h>
#include <SupportButton.h>
#include <SvgImage.h>
#include <Theme.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLabel* heading(const QString& text, int pixelSize, QWidget* parent) {
    return PlainTextLabel::make(parent, nullptr, {pixelSize, pixelSize > 16, true, Qt::AlignHCenter}, text);
}

SupportButton* optionButton(const QString& title, const QString& name, QWidget* parent) {
    auto* button = new SupportButton(title, parent);
    button->setObjectName(name);
    button->setRound(10);
    button->setRoundCorners(true);
    button->applyBorder();
    button->setMinimumHeight(56);
    return button;
}

} // namespace

SupportViewController1::SupportViewController1(SupportViewEnvironment environment,
                                               FaqWebView::Options faqOptions, QWidget* parent)
    : BaseViewController(parent,
                         environment.center ? *environment.center : NotificationCenter::defaultCenter()),
      m_viewModel(std::move(environment)) {
    setObjectName(QStringLiteral("SupportViewController1"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);

    m_back = new BackButton(L10n::text("support.back"), this);
    m_back->setObjectName(QStringLiteral("backButton"));
    auto* top = new QHBoxLayout;
    top->addWidget(m_back);
    top->addStretch();
    column->addLayout(top);

    m_supportImg = new QLabel(this);
    m_supportImg->setAlignment(Qt::AlignHCenter);
    m_supportImg->setPixmap(
        QPixmap::fromImage(SvgImage::fromFile(QStringLiteral(":/support/images/SupportIllustration.svg"), 72)));
    column->addWidget(m_supportImg);
    m_lblSupport = heading(L10n::text("support.title"), 22, this);
    column->addWidget(m_lblSupport);
    m_lblFeedback = heading(L10n::text("support.feedback.title"), 16, this);
    column->addWidget(m_lblFeedback);

    m_panes = new QStackedWidget(this);
    // The FAQ pane is a line and a button; the page itself opens in its own window.
    m_webView = new FaqWebView(std::move(faqOptions), m_panes);
    m_panes->insertWidget(int(SupportViewModel::SupportViews::FaqView), m_webView);
    m_ticketView = new SupportTicketViewController(m_viewModel, m_panes);
    m_panes->insertWidget(int(SupportViewModel::SupportViews::SupportTicketView), m_ticketView);
    m_liveChatView = new LiveChatViewController([this](const QUrl&) { m_viewModel.chatNow(); }, m_panes);
    m_panes->insertWidget(int(SupportViewModel::SupportViews::LiveChat), m_liveChatView);
    m_panes->insertWidget(int(SupportViewModel::SupportViews::Option), buildOptionView());
    column->addWidget(m_panes, 1);

    connect(m_back, &QPushButton::clicked, &m_viewModel, &SupportViewModel::back);
    connect(&m_viewModel, &SupportViewModel::changed, this, &SupportViewController1::update);
    update();
}

QWidget* SupportViewController1::buildOptionView() {
    m_optionView = new QWidget(m_panes);
    auto* column = new QVBoxLayout(m_optionView);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(12);
    m_faqButton = optionButton(L10n::text("support.option.faq"), QStringLiteral("btn_faq"), m_optionView);
    m_ticketButton =
        optionButton(L10n::text("support.option.ticket"), QStringLiteral("btn_support"), m_optionView);
    m_chatButton = optionButton(L10n::text("support.option.chat"), QStringLiteral("btn_chat"), m_optionView);
    for (SupportButton* button : {m_faqButton, m_ticketButton, m_chatButton})
        column->addWidget(button);
    column->addStretch();
    using V = SupportViewModel::SupportViews;
    connect(m_faqButton, &QPushButton::clicked, this, [this] { m_viewModel.select(V::FaqView); });
    connect(m_ticketButton, &QPushButton::clicked, this,
            [this] { m_viewModel.select(V::SupportTicketView); });
    connect(m_chatButton, &QPushButton::clicked, this, [this] { m_viewModel.select(V::LiveChat); });
    styleOptionButtons();
    return m_optionView;
}

void SupportViewController1::styleOptionButtons() {
    // The tiles' titles take the palette's text colour: their fill follows
    // the appearance with it.
    const QColor fill = AssetCatalog::main().color(QStringLiteral("SupportTileFill"), Theme::isDark());
    for (SupportButton* button : {m_faqButton, m_ticketButton, m_chatButton}) {
        button->setDeselectedColor(fill);
        button->setCurrentColor(fill);
    }
}

void SupportViewController1::changeEvent(QEvent* event) {
    BaseViewController::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_faqButton)
        styleOptionButtons();
}

void SupportViewController1::update() {
    const auto view = m_viewModel.selectedView();
    // Picking the FAQ opens its window at once.
    if (view == SupportViewModel::SupportViews::FaqView && m_shownView != view)
        m_webView->loadFAQPage();
    m_shownView = view;
    const SupportViewModel::Visibility shown = SupportViewModel::visibility(view);
    m_supportImg->setVisible(shown.supportImage);
    m_lblSupport->setVisible(shown.supportHeading);
    m_lblFeedback->setText(L10n::text(SupportViewModel::feedbackTitleKey(view)));
    m_lblFeedback->setVisible(shown.feedbackHeading);
    m_panes->setCurrentIndex(int(view));
}

void SupportViewController1::showEvent(QShowEvent* event) {
    BaseViewController::showEvent(event);
    if (event->spontaneous())
        return;
    m_viewModel.willAppear();
    m_viewModel.didAppear();
}
