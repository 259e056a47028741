#include "TroubleshootViewController.h"

#include <L10n.h>
#include <PVButton.h>
#include <PlainTextLabel.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

QLabel* textLabel(int pixelSize, bool bold, QWidget* parent) {
    return PlainTextLabel::make(parent, nullptr, {pixelSize, bold, true, Qt::AlignHCenter});
}

} // namespace

TroubleshootViewController::TroubleshootViewController(TroubleshootEnvironment environment, QWidget* parent)
    : QWidget(parent), m_viewModel(std::move(environment)) {
    setObjectName(QStringLiteral("TroubleshootViewController"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    m_loading = new QProgressBar(this);
    m_loading->setRange(0, 0);
    m_loading->setTextVisible(false);
    m_loading->setMaximumHeight(6);
    column->addWidget(m_loading);

    m_cardView = new QWidget(this);
    auto* card = new QVBoxLayout(m_cardView);
    m_title = textLabel(20, true, m_cardView);
    m_title->setObjectName(QStringLiteral("userStatusTitle"));
    m_message = textLabel(14, false, m_cardView);
    m_message->setObjectName(QStringLiteral("userStatusMessage"));
    auto* primary = new PVButton(m_cardView);
    m_primary = primary;
    m_primary->setObjectName(QStringLiteral("buttonPrimary"));
    primary->setFilledActionStyle();
    m_secondary = new QPushButton(m_cardView);
    m_secondary->setObjectName(QStringLiteral("buttonSecondary"));
    m_secondary->setFlat(true);
    card->addWidget(m_title);
    card->addWidget(m_message);
    card->addSpacing(12);
    card->addWidget(m_primary);
    card->addWidget(m_secondary);
    column->addWidget(m_cardView);
    column->addStretch();
    m_cancel = new QPushButton(L10n::text("troubleshoot.cancel"), this);
    m_cancel->setObjectName(QStringLiteral("buttonTertiary"));
    m_cancel->setFlat(true);
    column->addWidget(m_cancel);

    connect(m_primary, &QPushButton::clicked, this, [this] {
        if (m_viewModel.card())
            m_viewModel.perform(m_viewModel.card()->primary);
    });
    connect(m_secondary, &QPushButton::clicked, this, [this] {
        if (m_viewModel.card())
            m_viewModel.perform(m_viewModel.card()->secondary);
    });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { m_viewModel.perform(TroubleshootViewModel::Action::Cancel); });
    connect(&m_viewModel, &TroubleshootViewModel::changed, this, &TroubleshootViewController::update);
    update();
}

void TroubleshootViewController::requestTroubleshoot(std::optional<QVariantMap> utcProperties,
                                                     std::optional<AppError> error) {
    m_viewModel.requestTroubleshoot(std::move(utcProperties), std::move(error));
}

void TroubleshootViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_viewModel.appear();
}

void TroubleshootViewController::update() {
    const auto& card = m_viewModel.card();
    m_loading->setVisible(m_viewModel.loading());
    m_cardView->setVisible(card.has_value());
    if (!card)
        return;
    m_title->setText(L10n::text(card->titleKey));
    m_message->setText(L10n::text(card->messageKey));
    m_primary->setText(L10n::text(card->primaryKey));
    m_primary->setVisible(card->primary != TroubleshootViewModel::Action::None);
    m_secondary->setText(card->secondaryKey.isEmpty() ? QString() : L10n::text(card->secondaryKey));
    m_secondary->setVisible(card->secondary != TroubleshootViewModel::Action::None);
}
