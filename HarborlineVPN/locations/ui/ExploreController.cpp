#include "ExploreController.h"

#include <L10n.h>
#include <ScreenNotificationNames.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ExploreController::ExploreController(QWidget* parent, std::function<PreservedPreferences()> preference,
                                     NotificationCenter* center)
    : QWidget(parent), m_model(preference), m_preference(std::move(preference)),
      m_center(center ? *center : NotificationCenter::defaultCenter()) {
    setObjectName(QStringLiteral("exploreController"));
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_refresh = new QPushButton(L10n::text("locations.ping.refresh"), this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_refresh);
    connect(m_refresh, &QPushButton::clicked, this, [this] { refreshPingClicked(); });
    m_observations.push_back(m_center.addObserver(
        QString::fromLatin1(ScreenNotificationNames::EnablePingChangedNotification), [this](const Notification& n) {
            if (const bool* on = n.objectAs<bool>())
                setShown(*on);
        }));
    m_observations.push_back(m_center.addObserver(
        QString::fromLatin1(ScreenNotificationNames::PingedAtChangedNotification),
        [this](const Notification&) { pingedAtChanged(); }));
    viewWillAppear();
    // The line is hidden while ping is off, so it hears no show event of its
    // own: the page it stands on tells it when it appears.
    if (parent)
        parent->installEventFilter(this);
}

void ExploreController::viewWillAppear() {
    // Read each time: the user signed in now may not be the one at launch.
    setShown((m_preference ? m_preference() : PreservedPreferences()).enablePing());
}

bool ExploreController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Show)
        viewWillAppear();
    return QWidget::eventFilter(watched, event);
}

QString ExploreController::lastPing() const {
    return m_label->text();
}

void ExploreController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_label->setText(L10n::format("locations.ping.last", {m_model.lastPing()}));
}

void ExploreController::setShown(bool shown) {
    m_show = shown;
    m_label->setText(L10n::format("locations.ping.last", {m_model.lastPing()}));
    setVisible(shown);
}

void ExploreController::refreshPingClicked() {
    m_refreshing = true;
    m_refresh->setEnabled(false);
    m_center.post(QString::fromLatin1(ScreenNotificationNames::RefreshPingValues));
}

void ExploreController::modelFetchingChanged(bool fetching) {
    if (fetching || !m_refreshing)
        return;
    pingedAtChanged();
}

void ExploreController::pingedAtChanged() {
    m_refreshing = false;
    m_refresh->setEnabled(true);
    m_label->setText(L10n::format("locations.ping.last", {m_model.lastPing()}));
}
