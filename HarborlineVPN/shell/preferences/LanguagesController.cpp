#include "LanguagesController.h"

#include <L10n.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

LanguagesController::LanguagesController(AppPreferences appPreferences, QStringList codes, bool offerCancel,
                                         QWidget* parent)
    : QWidget(parent), m_model(std::move(appPreferences), std::move(codes)), m_list(new QListWidget(this)),
      m_change(new QPushButton(L10n::text("languages.change.button"), this)) {
    auto* title = new QLabel(L10n::text("languages.title"), this);
    title->setObjectName(QStringLiteral("languagesTitle"));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    for (const auto& language : m_model.languages()) {
        m_list->addItem(language.name);
    }
    m_change->setDefault(true);
    m_change->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    if (offerCancel) {
        auto* cancel = new QPushButton(L10n::text("languages.cancel.button"), this);
        cancel->setObjectName(QStringLiteral("languagesCancel"));
        buttons->addWidget(cancel);
        connect(cancel, &QPushButton::clicked, this, &LanguagesController::cancelled);
    }
    buttons->addWidget(m_change);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_model.setSelectedRow(row); });
    connect(&m_model, &LanguagesModel::enableChangeButtonChanged, m_change, &QPushButton::setEnabled);
    connect(m_change, &QPushButton::clicked, this, &LanguagesController::changeClicked);
    m_list->setCurrentRow(m_model.currentRow());
}

void LanguagesController::changeClicked() {
    if (m_model.change()) {
        emit changed();
    }
}
