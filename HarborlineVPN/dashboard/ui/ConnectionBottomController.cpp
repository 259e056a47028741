#include "ConnectionBottomController.h"

#include <BottomAnimationSegue.h>

ConnectionBottomController::ConnectionBottomController(CardFactory makeCard, BottomPanelModel::Dependencies dependencies,
                                                       Clock& clock, QWidget* parent)
    : QWidget(parent), m_makeCard(std::move(makeCard)), m_clock(clock) {
    setObjectName(QStringLiteral("connectionBottom"));
    // A card's height when there is room; with none (a rating view open in
    // a short window) the panel gives way first.
    setMinimumHeight(0);
    setMaximumHeight(Height);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    BottomPanelModel::Presenter presenter;
    presenter.present = [this](DashboardCard card) {
        QWidget* widget = m_makeCard ? m_makeCard(card) : nullptr;
        if (!widget)
            return;
        widget->setParent(this);
        widget->setGeometry(rect());
        BottomAnimationSegue(dashboardCardIdentifier(card), this, widget, m_clock).perform();
    };
    presenter.isPresenting = [this] { return !BottomAnimationSegue::presentedWidgets(this).isEmpty(); };
    presenter.dismissAll = [this] {
        for (QWidget* card : BottomAnimationSegue::presentedWidgets(this))
            BottomAnimationSegue::dismiss(card);
    };
    m_model = std::make_unique<BottomPanelModel>(std::move(presenter), std::move(dependencies));
}

void ConnectionBottomController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    load();
}

void ConnectionBottomController::load() {
    if (m_loaded)
        return;
    m_loaded = true;
    m_model->load();
}

QSize ConnectionBottomController::sizeHint() const {
    return QSize(QWidget::sizeHint().width(), Height);
}

QWidget* ConnectionBottomController::card() const {
    const QList<QWidget*> cards = BottomAnimationSegue::presentedWidgets(this);
    return cards.isEmpty() ? nullptr : cards.front();
}

void ConnectionBottomController::animatorDidFinishDismissal() {
    m_model->cardDidDismiss();
}

void ConnectionBottomController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A card fills the panel at its new size.
    for (QWidget* card : BottomAnimationSegue::presentedWidgets(this))
        card->setGeometry(rect());
}
