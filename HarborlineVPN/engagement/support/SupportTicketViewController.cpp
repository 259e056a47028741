#include "SupportTicketViewController.h"

#include <AssetCatalog.h>
#include <L10n.h>
#include <PVButton.h>
#include <Theme.h>

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

SupportTicketViewController::SupportTicketViewController(SupportViewEnvironment environment, QWidget* parent)
    : QWidget(parent), m_ownModel(std::make_unique<SupportViewModel>(std::move(environment))),
      m_viewModel(*m_ownModel) {
    build();
}

SupportTicketViewController::SupportTicketViewController(SupportViewModel& viewModel, QWidget* parent)
    : QWidget(parent), m_viewModel(viewModel) {
    build();
}

void SupportTicketViewController::build() {
    setObjectName(QStringLiteral("SupportTicketViewController"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("textViewMessage"));
    // Tab goes on to Submit, as in any form; a message needs no tab stops.
    m_text->setTabChangesFocus(true);
    m_text->setPlaceholderText(L10n::text("support.ticket.placeholder"));
    m_text->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid rgb(227, 227, 227); border-radius: 10px; "
                                         "padding: 6px; }"));
    column->addWidget(m_text, 1);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("errorMessage"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    styleErrorLine();
    column->addWidget(m_error);
    m_spinner = new QProgressBar(this);
    m_spinner->setRange(0, 0); // busy
    m_spinner->setTextVisible(false);
    m_spinner->setMaximumHeight(6);
    m_spinner->hide();
    column->addWidget(m_spinner);
    auto* submit = new PVButton(L10n::text("support.ticket.submit"), this);
    m_submit = submit;
    m_submit->setObjectName(QStringLiteral("submitButton"));
    submit->setFilledActionStyle();
    column->addWidget(m_submit);
    m_memberArea = new QPushButton(m_viewModel.model().buttonTitle, this);
    m_memberArea->setObjectName(QStringLiteral("memberAreaButton"));
    m_memberArea->setFlat(true);
    column->addWidget(m_memberArea);

    connect(m_text, &QPlainTextEdit::textChanged, this, &SupportTicketViewController::textChanged);
    connect(m_submit, &QPushButton::clicked, this, [this] { m_viewModel.submit(m_text->toPlainText()); });
    connect(m_memberArea, &QPushButton::clicked, this, [this] { m_viewModel.openMemberArea(); });
    connect(&m_viewModel, &SupportViewModel::changed, this, &SupportTicketViewController::update);
    connect(&m_viewModel, &SupportViewModel::clearText, this, [this] {
        m_settingText = true;
        m_text->clear();
        m_settingText = false;
    });
    update();
}

void SupportTicketViewController::styleErrorLine() {
    QPalette palette = m_error->palette();
    palette.setColor(QPalette::WindowText, AssetCatalog::main().color(QStringLiteral("Error"), Theme::isDark()));
    m_error->setPalette(palette);
}

void SupportTicketViewController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The error line's colour is the appearance's; the message box, styled
    // by a sheet, keeps the palette it was styled with until styled again.
    if (event->type() == QEvent::PaletteChange && m_error) {
        styleErrorLine();
        const QString sheet = m_text->styleSheet();
        m_text->setStyleSheet(QString());
        m_text->setStyleSheet(sheet);
    }
}

void SupportTicketViewController::textChanged() {
    if (m_settingText)
        return;
    const QString text = m_text->toPlainText();
    const QString kept = m_viewModel.textChanged(text);
    if (kept != text) {
        m_settingText = true;
        m_text->setPlainText(kept);
        m_text->moveCursor(QTextCursor::End);
        m_settingText = false;
    }
}

void SupportTicketViewController::update() {
    m_error->setText(m_viewModel.errorMessage().value_or(QString()));
    m_error->setVisible(m_viewModel.errorMessage().has_value());
    m_submit->setEnabled(!m_viewModel.submitting());
    m_spinner->setVisible(m_viewModel.submitting());
}
