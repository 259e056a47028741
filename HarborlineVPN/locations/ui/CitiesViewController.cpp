#include "CitiesViewController.h"

#include "LocationListModel.h"
#include "LocationTableView.h"
#include "LocationsCellView.h"

#include <AccountCheck.h>
#include <BackButton.h>
#include <DialogAlertPresenter.h>
#include <L10n.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

CitiesViewController::CitiesViewController(QWidget* parent) : CitiesViewController(parent, Dependencies{}) {}

CitiesViewController::CitiesViewController(QWidget* parent, Dependencies dependencies)
    : QWidget(parent), m_dependencies(std::move(dependencies)) {
    setObjectName(QStringLiteral("citiesViewController"));
    m_model = new CitiesControllerModel(m_dependencies.model, this);
    m_model->setDelegate(this);
    m_model->setCitiesDelegate(this);
    m_model->addObservers();

    m_back = new BackButton(L10n::text("locations.back"), this);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(L10n::text("Search"));
    m_search->setAccessibleName(L10n::text("Search"));
    m_search->setClearButtonEnabled(true);
    m_empty = new QLabel(L10n::text("empty.locations"), this);
    m_empty->setObjectName(QStringLiteral("lblCity"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
    m_list = new LocationListModel(this);
    m_cells = new LocationsCellView(this);
    m_cells->setRowType(RowType::City);
    m_cells->setFetcher(m_dependencies.model.keelDataFetcher);
    auto* table = new LocationTableView(L10n::text("locations.accessible.cities"), this);
    m_table = table;
    m_table->setModel(m_list);
    m_table->setItemDelegate(m_cells);
    m_table->setUniformItemSizes(true);

    auto* header = new QHBoxLayout;
    header->addWidget(m_back);
    header->addWidget(m_title, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_search);
    layout->addWidget(m_empty);
    layout->addWidget(m_table, 1);

    connect(m_back, &QPushButton::clicked, this, &CitiesViewController::goBack);
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { searchTextChanged(text); });
    connect(m_model, &CitiesControllerModel::contentChanged, this, [this] {
        m_list->setRows(m_model->content());
        m_empty->setVisible(!m_model->searchingValue().trimmed().isEmpty() && m_model->content().isEmpty());
    });
    connect(m_cells, &LocationsCellView::rowClicked, this, [this](const ServerPtr& server) { selectServer(server); });
    connect(table, &LocationTableView::rowActivated, this,
            [this](const QModelIndex& index) { selectServer(m_list->server(index.row())); });
}

bool CitiesViewController::event(QEvent* event) {
    // The window came to the front again: the latencies may have moved
    // meanwhile. A hidden page hears nothing (the event goes to the shown
    // widgets of the window only).
    if (event->type() == QEvent::WindowActivate && isVisible())
        m_model->refreshPings();
    return QWidget::event(event);
}

void CitiesViewController::showCountry(const QList<ServerPtr>& cities, const QString& countryName) {
    m_title->setText(countryName);
    m_search->clear();
    m_empty->hide();
    m_model->applyPingSetting();
    m_model->setSearchingValue(QString());
    m_model->setCities(cities, countryName);
    m_model->trackCitiesViewed();
    m_model->refreshPings();
}

void CitiesViewController::searchTextChanged(const QString& typed) {
    QString text = typed;
    if (text.size() > 50) {
        text.truncate(50);
        m_search->setText(text);
    }
    m_model->setSearchingValue(text);
}

void CitiesViewController::selectServer(const ServerPtr& server) {
    if (!server)
        return;
    const bool allowed = m_dependencies.checkUserCanConnect ? m_dependencies.checkUserCanConnect()
                                                            : AccountCheck(m_dependencies.alerts).checkUserCanConnect();
    if (allowed)
        m_model->connect(server, !m_search->text().isEmpty());
}

void CitiesViewController::reloadRow(const QString& id) {
    m_list->reloadRow(id);
}

void CitiesViewController::reloadAll() {
    m_list->reloadAll();
}

void CitiesViewController::systemExtensionRequired() {
    const PreservedPreferences preference =
        m_dependencies.model.preference ? m_dependencies.model.preference() : PreservedPreferences();
    AlertDescription alert = LocationConnector::systemExtensionAlert(preference);
    DialogAlertPresenter::presentThrough(m_dependencies.alerts.get(), std::move(alert));
}
