#include "DashboardCancelController.h"

#include <L10n.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

DashboardCancelController::DashboardCancelController(DashboardCancelModel model, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)) {
    setObjectName(QStringLiteral("dashboardCancelCard"));
    auto* text = new QLabel(L10n::text("dashboard.cancel.message"), this);
    text->setWordWrap(true);
    m_button = new QPushButton(L10n::text("dashboard.cancel.button"), this);
    m_button->setObjectName(QStringLiteral("cancelConnection"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, [this] { cancelConnectionClicked(); });
}

void DashboardCancelController::cancelConnectionClicked() {
    m_button->setEnabled(false);
    QPointer<QPushButton> button(m_button);
    m_model.cancel([button] {
        if (button)
            button->setEnabled(true);
    });
}
