#include "SettingsLocationViewController.h"

#include "LocationListModel.h"
#include "LocationTableView.h"
#include "LocationsCellView.h"

#include <BackButton.h>
#include <Keel.h>
#include <L10n.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

SettingsLocationViewController::SettingsLocationViewController(QWidget* parent,
                                                               std::shared_ptr<KeelDataFetcher> fetcher,
                                                               NotificationCenter* center)
    : QDialog(parent), m_model(std::move(fetcher)) {
    setObjectName(QStringLiteral("settingsLocationViewController"));
    m_back = new BackButton(L10n::text("locations.back"), this);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    m_list = new LocationListModel(this);
    m_list->setShowsCities(true);
    m_cells = new LocationsCellView(this);
    m_cells->setShowsFavorite(false);
    // Return on the current row does what a click on it does: a country
    // with cities opens them, any other row is chosen.
    auto* table = new LocationTableView(L10n::text("locations.accessible.countries"), this);
    m_table = table;
    m_table->setModel(m_list);
    m_table->setItemDelegate(m_cells);
    auto* header = new QHBoxLayout;
    header->addWidget(m_back);
    header->addWidget(m_title, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_table, 1);
    m_back->hide();
    connect(m_back, &QPushButton::clicked, this, [this] { backButtonClicked(); });
    connect(m_cells, &LocationsCellView::showCities, this, [this](const ServerPtr& server) {
        moreButtonClicked(int(m_content.indexOf(server)));
    });
    connect(m_cells, &LocationsCellView::rowClicked, this,
            [this](const ServerPtr& server) { selectRow(int(m_content.indexOf(server))); });
    connect(table, &LocationTableView::rowActivated, this, [this](const QModelIndex& index) {
        const int row = int(m_content.indexOf(index.data(LocationListModel::ServerRole).value<ServerPtr>()));
        if (m_cells->rowView(index).showsArrow())
            moreButtonClicked(row);
        else
            selectRow(row);
    });
    NotificationCenter& c = center ? *center : NotificationCenter::defaultCenter();
    QPointer<SettingsLocationViewController> self(this);
    m_stateObservation = c.addObserver(QString::fromLatin1(Keel::VPNStateNotification), [self](const Notification& n) {
        const auto* info = n.objectAs<Keel::ConnectionInfo>();
        if (!info || info->state != KeelConnectionState::Connecting)
            return;
        QMetaObject::invokeMethod(self.data(), [self] {
            if (self)
                self->reject();
        });
    });
    resize(400, 600);
}

SettingsLocationViewController* SettingsLocationViewController::present(QWidget* owner,
                                                                       SettingsLocationSelectionDelegate* delegate,
                                                                       std::shared_ptr<KeelDataFetcher> fetcher,
                                                                       NotificationCenter* center) {
    auto* chooser = new SettingsLocationViewController(owner, std::move(fetcher), center);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setWindowModality(Qt::WindowModal);
    chooser->setDelegate(delegate);
    chooser->open();
    return chooser;
}

void SettingsLocationViewController::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    load();
}

void SettingsLocationViewController::load() {
    QPointer<SettingsLocationViewController> self(this);
    m_model.getCountries([self](const SettingsLocationModel::ServerList& rows, bool failed) {
        if (!self || failed)
            return;
        QMetaObject::invokeMethod(self.data(), [self, rows] {
            if (!self)
                return;
            self->m_countries = SettingsLocationModel::sortedByName(rows);
            if (!self->m_showingCities)
                self->setContent(self->m_countries);
        });
    });
}

void SettingsLocationViewController::setContent(QList<ServerPtr> content) {
    m_content = std::move(content);
    m_list->setRows(m_content);
}

void SettingsLocationViewController::moreButtonClicked(int row) {
    if (row < 0 || row >= m_content.size())
        return;
    const ServerPtr country = m_content.at(row);
    m_showingCities = true;
    m_titleText = country->name;
    m_title->setText(m_titleText);
    m_back->show();
    setContent(SettingsLocationModel::sortedByName(country->servers.value_or(QList<ServerPtr>())));
}

void SettingsLocationViewController::backButtonClicked() {
    m_showingCities = false;
    m_titleText.clear();
    m_title->clear();
    m_back->hide();
    setContent(m_countries);
}

void SettingsLocationViewController::selectRow(int row) {
    if (row >= 0 && row < m_content.size() && m_delegate)
        m_delegate->setAutoConnectLocation(m_content.at(row));
    accept();
}
