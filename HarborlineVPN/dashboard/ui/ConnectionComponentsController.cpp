#include "ConnectionComponentsController.h"

#include "AutoDialView.h"
#include "ConnectButtonController.h"
#include "ConnectionBottomController.h"
#include "ConnectionDetailAnimator.h"
#include "DashboardCancelController.h"
#include "DashboardFirstController.h"
#include "DashboardLocationsTable.h"
#include "DashboardRecentController.h"
#include "DashboardWavesViewController.h"
#include "LocationHeaderView.h"
#include "LocationLineButton.h"
#include "ReferAFriendMessageController.h"

#include <AssetCatalog.h>
#include <ConnectionAlerts.h>
#include <DialogAlertPresenter.h>
#include <L10n.h>
#include <NotificationBarController.h>
#include <PlainTextLabel.h>
#include <ScreenNotificationNames.h>
#include <TabButton.h>
#include <User.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* label(QWidget* parent, const char* name, int pixelSize, bool bold = false) {
    return PlainTextLabel::make(parent, name, {pixelSize, bold, false, Qt::AlignCenter});
}

} // namespace

ConnectionComponentsController::ConnectionComponentsController(QWidget* parent)
    : ConnectionComponentsController(Dependencies{}, parent) {}

ConnectionComponentsController::ConnectionComponentsController(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), m_dependencies(std::move(dependencies)) {
    setObjectName(QStringLiteral("connectionComponents"));
    if (!m_dependencies.model.alerts)
        m_dependencies.model.alerts = m_dependencies.alerts;
    // The dashboard and the connection details' location panel read one
    // answer: the engine is asked once per connection.
    if (!m_dependencies.model.connectedLocation) {
        m_dependencies.model.connectedLocation =
            std::make_shared<ConnectedLocationSource>(ConnectedLocationSource::Dependencies{
                m_dependencies.model.makeKeel, m_dependencies.model.appPreferences});
    }
    m_model = new DashboardModel(m_dependencies.model, this);
    m_model->setOnScreen(false);
    build();
    connect(m_model, &DashboardModel::viewChanged, this, [this] { showView(); });
    connect(m_model, &DashboardModel::clockTextChanged, m_clock, &QLabel::setText);
    connect(m_model, &DashboardModel::buttonAnimationRequested, this,
            [this] { m_button->play(m_model->view().buttonIntro, m_model->view().buttonLoop); });
    connect(m_model, &DashboardModel::wavesRestartRequested, m_waves, &DashboardWavesViewController::restart);
    connect(m_model, &DashboardModel::killSwitchAlertRequested, this, [this] { showKillSwitchAlert(); });
    connect(m_model, &DashboardModel::detailScreenRequested, this, [this] { presentDetail(); });
    connect(m_model, &DashboardModel::dismissPresentedRequested, this, [this] { dismissDetail(); });
    m_button->play(m_model->view().buttonIntro, m_model->view().buttonLoop);
    showView();
}

Clock& ConnectionComponentsController::clock() const {
    return m_dependencies.model.clock ? *m_dependencies.model.clock : Clock::defaultClock();
}

void ConnectionComponentsController::build() {
    m_barSlot = new QWidget(this);
    m_barSlot->setObjectName(QStringLiteral("notificationBarSlot"));
    m_bar = new NotificationBarController(m_dependencies.model.center ? *m_dependencies.model.center
                                                                      : NotificationCenter::defaultCenter(),
                                          m_barSlot);
    auto* barLayout = new QVBoxLayout(m_barSlot);
    barLayout->setContentsMargins(8, 8, 8, 0);
    barLayout->addWidget(m_bar);
    // The slot takes room only while the bar shows.
    m_barSlot->setVisible(!m_bar->model().hidden());
    connect(&m_bar->model(), &NotificationBarModel::changed, m_barSlot,
            [this] { m_barSlot->setVisible(!m_bar->model().hidden()); });

    m_notifications = new TabButton(L10n::text("notifications.open"), this);
    m_notifications->setObjectName(QStringLiteral("notificationsButton"));
    m_notifications->setCursor(Qt::PointingHandCursor);
    m_notifications->setFixedHeight(32);
    m_notifications->setMinimumWidth(160);
    m_notifications->setVisible(false);
    m_notifications->setCount(int(std::clamp<qint64>(User().unreadNotificationCount(), 0, 999)));
    connect(m_notifications, &QPushButton::clicked, this,
            &ConnectionComponentsController::notificationsRequested);
    NotificationCenter& center =
        m_dependencies.model.center ? *m_dependencies.model.center : NotificationCenter::defaultCenter();
    m_unreadObservation =
        center.addObserver(QString::fromLatin1(ScreenNotificationNames::UpdateUnreadCountNotification),
                           [this](const Notification& n) {
                               if (const int* count = n.objectAs<int>())
                                   m_notifications->setCount(std::clamp(*count, 0, 999));
                           });
    // The notifications entry and, while a rating is due, the star beside
    // it (buildFeedback): one row, so neither covers the other.
    m_entryRow = new QHBoxLayout;
    m_entryRow->setContentsMargins(0, 4, 8, 0);
    m_entryRow->addStretch(1);
    m_entryRow->addWidget(m_notifications);
    m_title = label(this, "lblTitle", 22, true);
    m_subtitle = label(this, "lblSubTitle", 13);

    m_location =
        new LocationLineButton({QSize(24, 18), 13, false, "recommendedImgView", "recommendedName"}, this);
    m_location->setObjectName(QStringLiteral("recommendedLocation"));
    m_location->setAccessibleDescription(DashboardReducer::locationLineHint());
    connect(m_location, &QAbstractButton::clicked, this, [this] { m_model->showLocationScreen(); });
    auto* location = new QHBoxLayout;
    location->addStretch(1);
    location->addWidget(m_location);
    location->addStretch(1);

    ConnectButtonModel::Dependencies buttonModel;
    buttonModel.makeKeel = m_dependencies.model.makeKeel;
    buttonModel.alerts = m_dependencies.alerts;
    buttonModel.checkUserCanConnect = m_dependencies.checkUserCanConnect;
    buttonModel.appPreferences = m_dependencies.model.appPreferences;
    m_waves = new DashboardWavesViewController(clock(), this);
    m_button = new ConnectButtonController(ConnectButtonModel(buttonModel), clock(), this);
    auto* stage = new QGridLayout;
    stage->addWidget(m_waves, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
    stage->addWidget(m_button, 0, 0, Qt::AlignHCenter | Qt::AlignTop);

    m_clock = label(this, "connectionTimer", 20, true);
    m_clock->setText(DashboardReducer::clockText(0));

    m_infoCard = new QWidget(this);
    m_infoCard->setObjectName(QStringLiteral("infoCardView"));
    m_protocolTitle = label(m_infoCard, "connectionProtocolTitle", 12);
    m_protocolTitle->setText(L10n::text("connection.protocol.title"));
    m_protocol = label(m_infoCard, "connectionProtocol", 12, true);
    auto* p2pTitle = label(m_infoCard, "lblP2P", 12);
    p2pTitle->setText(QStringLiteral("P2P"));
    m_p2p = label(m_infoCard, "lblP2PStatus", 12, true);
    m_infoArrow = new QPushButton(QStringLiteral("›"), m_infoCard);
    m_infoArrow->setObjectName(QStringLiteral("infoCardArrowBtn"));
    m_infoArrow->setFlat(true);
    m_infoArrow->setCursor(Qt::PointingHandCursor);
    m_infoArrow->setToolTip(L10n::text("connection.details.title"));
    m_infoArrow->setAccessibleName(L10n::text("connection.details.title"));
    auto* info = new QGridLayout(m_infoCard);
    info->addWidget(m_protocolTitle, 0, 0);
    info->addWidget(m_protocol, 1, 0);
    info->addWidget(p2pTitle, 0, 1);
    info->addWidget(m_p2p, 1, 1);
    info->addWidget(m_infoArrow, 0, 2, 2, 1);
    connect(m_infoArrow, &QPushButton::clicked, this, [this] {
        if (isDetailPresented())
            dismissDetail();
        else
            presentDetail();
    });

    DashboardRecentModel::Dependencies cardModel;
    cardModel.makeKeel = m_dependencies.model.makeKeel;
    cardModel.alerts = m_dependencies.alerts;
    cardModel.preference = m_dependencies.model.preference;
    auto makeCard = [this, cardModel](DashboardCard card) -> QWidget* {
        switch (card) {
        case DashboardCard::First: {
            DashboardFirstController::Dependencies first;
            first.model = DashboardRecentModel(cardModel);
            first.checkUserCanConnect = m_dependencies.checkUserCanConnect;
            first.appPreferences = m_dependencies.model.appPreferences;
            first.center = m_dependencies.model.center;
            return new DashboardFirstController(std::move(first));
        }
        case DashboardCard::Recent: {
            // Copied member by member: the list model's collaborators can be
            // copied but not assigned.
            DashboardRecentController::Dependencies recent{
                DashboardRecentModel(cardModel), m_dependencies.countries, m_dependencies.killSession,
                m_dependencies.checkUserCanConnect, m_dependencies.model.center};
            return new DashboardRecentController(std::move(recent));
        }
        case DashboardCard::Cancel: {
            DashboardCancelModel::Dependencies cancel;
            cancel.makeKeel = m_dependencies.model.makeKeel;
            cancel.alerts = m_dependencies.alerts;
            cancel.firewallEnabled = m_dependencies.model.firewallEnabled;
            if (m_dependencies.model.eventTracker)
                cancel.eventTracker.emplace(*m_dependencies.model.eventTracker);
            return new DashboardCancelController(DashboardCancelModel(std::move(cancel)));
        }
        case DashboardCard::None:
            break;
        }
        return nullptr;
    };
    BottomPanelModel::Dependencies panel;
    panel.center = m_dependencies.model.center;
    panel.vpnStatus = [this] { return m_model->keel().keelManager().getCurrentVPNStatus(); };
    m_bottom = new ConnectionBottomController(std::move(makeCard), std::move(panel), clock(), this);

    m_locationsSlot = new QWidget(this);
    m_locationsSlot->setObjectName(QStringLiteral("dashboardLocationsSlot"));
    // Built member by member: the list model's collaborators can be copied
    // but not assigned.
    DashboardTableModel::Dependencies tableModel{
        m_dependencies.countries, m_dependencies.alerts, m_dependencies.killSession,
        m_dependencies.checkUserCanConnect,
        [this] { return m_model->keel().keelManager().getCurrentVPNStatus(); }};
    LeftPanelViewModel::Dependencies leftPanel;
    leftPanel.makeKeel = m_dependencies.model.makeKeel;
    leftPanel.preference = m_dependencies.model.preference;
    leftPanel.center = m_dependencies.model.center;
    leftPanel.alerts = m_dependencies.alerts;
    leftPanel.checkUserCanConnect = m_dependencies.checkUserCanConnect;
    DashboardLocationsTable::Dependencies table{std::move(tableModel), std::move(leftPanel)};
    m_table = new DashboardLocationsTable(std::move(table), m_locationsSlot);
    auto* slotLayout = new QVBoxLayout(m_locationsSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slotLayout->addWidget(m_table);

    ConnectionDetailController::Dependencies detail;
    detail.model.makeKeel = m_dependencies.model.makeKeel;
    detail.model.preference = m_dependencies.model.preference;
    detail.model.appPreferences = m_dependencies.model.appPreferences;
    detail.model.user = m_dependencies.countries.user;
    if (m_dependencies.model.eventTracker)
        detail.model.eventTracker.emplace(*m_dependencies.model.eventTracker);
    detail.model.center = m_dependencies.model.center;
    detail.model.alerts = m_dependencies.alerts;
    detail.model.portForwarding = m_dependencies.portForwarding;
    detail.model.openUrl = m_dependencies.openUrl;
    detail.location.makeKeel = m_dependencies.model.makeKeel;
    detail.location.preference = m_dependencies.model.preference;
    detail.location.appPreferences = m_dependencies.model.appPreferences;
    detail.location.center = m_dependencies.model.center;
    detail.location.clock = &clock();
    detail.location.connectedLocation = m_dependencies.model.connectedLocation;
    detail.addonSheet = m_dependencies.addonSheet;
    m_detail = new ConnectionDetailController(std::move(detail), this);
    m_detail->hide();
    m_detailAnimator = new ConnectionDetailAnimator(clock(), this);
    connect(m_detail, &ConnectionDetailController::closeRequested, this, [this] { dismissDetail(); });

    auto* layout = new QVBoxLayout(this);
    m_layout = layout;
    m_margins = layout->contentsMargins();
    layout->addWidget(m_barSlot);
    layout->addLayout(m_entryRow);
    m_entryGap = new QSpacerItem(0, EntryGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->addSpacerItem(m_entryGap);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
    layout->addLayout(location);
    // The rating view's room, under the location and over the button, while
    // it is presented.
    m_promptRoom = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->addSpacerItem(m_promptRoom);
    layout->addLayout(stage);
    layout->addWidget(m_clock);
    layout->addWidget(m_infoCard);
    layout->addWidget(m_bottom);
    // The locations take all the room left; while they are hidden
    // (connected, connecting) it goes to the spacer, so the rest keeps its
    // place.
    layout->addWidget(m_locationsSlot, 1);
    layout->addStretch(0);
    buildFeedback(layout);
}

void ConnectionComponentsController::buildFeedback(QVBoxLayout* layout) {
    const DashboardModel::Dependencies& model = m_dependencies.model;
    ReferAFriendMessageModel::Dependencies strip = m_dependencies.referStrip;
    if (!strip.center)
        strip.center = model.center;
    if (!strip.eventTracker && model.eventTracker)
        strip.eventTracker.emplace(*model.eventTracker);
    m_referStrip = new ReferAFriendMessageController(std::move(strip), this);
    layout->addWidget(m_referStrip);

    FeedbackContainerController::Dependencies feedback = m_dependencies.feedback;
    FeedbackContainerModel::Dependencies& container = feedback.model;
    if (!container.center)
        container.center = model.center;
    if (!container.clock)
        container.clock = model.clock;
    if (!container.appPreferences)
        container.appPreferences = model.appPreferences;
    if (!container.preference)
        container.preference = model.preference;
    if (!container.vpnStatus)
        container.vpnStatus = [this] { return m_model->keel().keelManager().getCurrentVPNStatus(); };
    DashboardFeedbackViewModel::Dependencies& view = feedback.feedback.view;
    if (!view.center)
        view.center = model.center;
    if (!view.alerts)
        view.alerts = m_dependencies.alerts;
    if (!view.environment)
        view.environment = model.environment;
    if (!view.makeModel && model.makeKeel && model.appPreferences && model.preference) {
        view.makeModel = [model, clock = &clock()] {
            const PreservedPreferences preference = model.preference();
            return DashboardFeedbackModel(model.makeKeel(), model.appPreferences(), preference,
                                          model.eventTracker.value_or(EventTracker::makeDefault()),
                                          preference.userPreference(), *clock);
        };
    }
    ConnectionRatingViewModel::Dependencies& sheet = feedback.feedback.sheet;
    if (!sheet.alerts)
        sheet.alerts = m_dependencies.alerts;
    if (!sheet.appPreferences)
        sheet.appPreferences = model.appPreferences;
    if (!sheet.environment)
        sheet.environment = model.environment;
    if (!feedback.feedback.clock)
        feedback.feedback.clock = model.clock;
    m_feedback = new FeedbackContainerController(std::move(feedback), this);
    m_entryRow->addWidget(m_feedback);
    // The rating view opens in a room of its own under the location line,
    // which it covered when it opened over the page.
    m_feedback->setPromptTop([this] { return m_location->geometry().bottom() + 1 + PromptGap; });
    connect(&m_feedback->model(), &FeedbackContainerModel::presentRequested, this, [this] {
        // The view may reach into the room over the button, where only the
        // outer waves are drawn: in the window's height the page then keeps
        // the button, its status and the connection details apart.
        const DashboardFeedbackController* view = m_feedback->showingController();
        setPromptRoom(view ? std::max(0, view->height() + PromptGap - ConnectButtonController::TopClearance) : 0);
    });
    connect(&m_feedback->model(), &FeedbackContainerModel::dismissRequested, this, [this] { setPromptRoom(0); });
}

void ConnectionComponentsController::setPromptRoom(int height) {
    m_promptRoom->changeSize(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
    relayout();
}

void ConnectionComponentsController::relayout() {
    m_layout->invalidate();
    m_layout->activate();
    // The details cover the page from the info card down, and the rating
    // view keeps its room, wherever they are now.
    if (m_detailPresented && !m_detailAnimator->isAnimating())
        m_detail->setGeometry(
            ConnectionDetailAnimator::shownFrame(*m_detail, *this, m_infoCard->geometry().top()));
    if (m_feedback)
        m_feedback->followPromptTop();
}

QLabel* ConnectionComponentsController::locationLabel() const {
    return m_location->header()->nameLabel();
}

void ConnectionComponentsController::setNotificationsEntryVisible(bool visible) {
    m_notifications->setVisible(visible);
    // The entry's row takes the room of the page's top margin and of the gap
    // under it, and the rows stand a little closer: disconnected, the
    // locations table keeps its four full rows at the window's size.
    m_layout->setContentsMargins(m_margins.left(), visible ? 0 : m_margins.top(), m_margins.right(),
                                 visible ? CompactBottomMargin : m_margins.bottom());
    m_layout->setSpacing(visible ? CompactSpacing : -1);
    m_entryGap->changeSize(0, visible ? 0 : EntryGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_layout->invalidate();
}

void ConnectionComponentsController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_model->setOnScreen(true);
    m_model->appear();
    // The panel decides on its card while it is still hidden (disconnected),
    // so that it has one to give way to when a connection starts.
    m_bottom->load();
    // The dedicated IP and the countries again, on the locations tab.
    m_table->model().load();
}

void ConnectionComponentsController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_model->setOnScreen(false);
}

bool ConnectionComponentsController::isDetailPresented() const {
    return m_detailPresented;
}

void ConnectionComponentsController::presentDetail() {
    if (m_detailPresented)
        return;
    m_detailPresented = true;
    m_detail->viewDidLoad();
    showClock();
    // The card covers the info card, whose protocol and P2P it repeats; if
    // the rows moved while it came in, it follows them.
    m_detailAnimator->animatePresentation(m_detail, this, m_infoCard->geometry().top(), [this] { relayout(); });
}

void ConnectionComponentsController::dismissDetail() {
    if (!m_detailPresented)
        return;
    m_detailPresented = false;
    m_detailAnimator->animateDismissal(m_detail);
    showClock();
}

void ConnectionComponentsController::showClock() {
    // The details show the connected time themselves: while they are in,
    // the dashboard's clock gives way and keeps its room, so nothing moves.
    QSizePolicy policy = m_clock->sizePolicy();
    policy.setRetainSizeWhenHidden(m_detailPresented);
    m_clock->setSizePolicy(policy);
    m_clock->setVisible(m_model->view().clockVisible && !m_detailPresented);
}

void ConnectionComponentsController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void ConnectionComponentsController::showColours() {
    // The named colours of the current appearance (light or dark).
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, AssetCatalog::main().color(QStringLiteral("HeadingText")));
    m_title->setPalette(titlePalette);
    QPalette subtitlePalette = m_subtitle->palette();
    subtitlePalette.setColor(QPalette::WindowText,
                             AssetCatalog::main().color(QStringLiteral("SubtitleText")));
    m_subtitle->setPalette(subtitlePalette);
}

void ConnectionComponentsController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The appearance changed: the colours taken from the last one go.
    if (event->type() == QEvent::PaletteChange && m_subtitle)
        showColours();
}

void ConnectionComponentsController::showView() {
    const DashboardViewState& view = m_model->view();
    showColours();
    m_title->setText(L10n::text(view.titleKey));
    m_subtitle->setText(view.subtitle);
    m_location->header()->setLocation(view.locationName, view.locationCode);
    m_location->setAccessibleName(DashboardReducer::locationLineName(view));
    showClock();
    m_infoCard->setVisible(view.infoCardVisible);
    m_protocolTitle->setVisible(view.protocolVisible);
    m_protocol->setVisible(view.protocolVisible);
    m_protocol->setText(view.protocolName);
    m_p2p->setText(view.p2pStatus);
    m_infoArrow->setEnabled(view.infoArrowEnabled);
    m_bottom->setVisible(view.bottomVisible);
    m_locationsSlot->setVisible(view.tabbarVisible);
    QString status = L10n::text(view.buttonStatusKey);
    m_button->setStatus(status);
    m_button->button()->setAccessibleName(DashboardReducer::buttonTitle(view));
}

void ConnectionComponentsController::showKillSwitchAlert() {
    AutoDialModel::Dependencies countdown;
    countdown.clock = &clock();
    countdown.makeKeel = m_dependencies.model.makeKeel;
    auto* view = new AutoDialView(std::move(countdown));
    QPointer<AutoDialView> guard(view);
    const AppPreferences preferences =
        m_dependencies.model.appPreferences ? m_dependencies.model.appPreferences() : AppPreferences();
    AlertDescription alert = ConnectionAlerts().killSwitchUnableToConnect(
        view,
        [guard] {
            if (guard)
                guard->model().stop();
        },
        preferences,
        m_dependencies.model.eventTracker ? *m_dependencies.model.eventTracker : EventTracker::makeDefault());
    (m_dependencies.alerts ? m_dependencies.alerts : DialogAlertPresenter::shared())
        ->present(std::move(alert));
}
