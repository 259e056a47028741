#include "DashboardLocationsTable.h"

#include <L10n.h>
#include <LocationTableView.h>
#include <Theme.h>

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QColor kSelectedText(50, 48, 196);
const QColor kUnselectedText(105, 104, 132);
// The same on the dark palette, where the light ones would not read.
const QColor kDarkSelectedText(150, 148, 255);
const QColor kDarkUnselectedText(160, 159, 185);

} // namespace

DashboardLocationsTable::DashboardLocationsTable(Dependencies dependencies, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tabbarView"));
    const std::shared_ptr<KeelDataFetcher> fetcher = dependencies.table.countries.keelDataFetcher;
    m_model = new DashboardTableModel(std::move(dependencies.table), this);
    m_rows = new LocationListModel(this);
    m_cells = new LocationsCellView(this);
    m_cells->setFetcher(fetcher);
    // Return on the current row connects as a click does; the arrows only
    // move it.
    auto* table = new LocationTableView(L10n::text("locations.accessible.countries"), this);
    m_table = table;
    m_table->setObjectName(QStringLiteral("dashboardTable"));
    m_table->setModel(m_rows);
    m_table->setItemDelegate(m_cells);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_leftPanel = new LeftPanelViewController(std::move(dependencies.leftPanel), this);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(m_table);
    m_pages->addWidget(m_leftPanel);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(0);
    const char* keys[3] = {"dashboard.tab.locations", "dashboard.tab.dedicated", "dashboard.tab.favorites"};
    for (int tag = 0; tag < 3; ++tag) {
        auto* button = new QPushButton(L10n::text(keys[tag]), this);
        button->setObjectName(QStringLiteral("tab%1").arg(tag));
        button->setProperty("tag", tag);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        auto* line = new QFrame(this);
        line->setFixedHeight(2);
        line->setAutoFillBackground(true);
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(button);
        column->addWidget(line);
        bar->addLayout(column, 1);
        m_tabs[tag] = button;
        m_underlines[tag] = line;
        connect(button, &QPushButton::clicked, this, [this, tag] { m_model->selectTag(tag); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(bar);
    layout->addWidget(m_pages, 1);
    // Tab goes along the tabs, then into the list below them.
    QWidget::setTabOrder(m_tabs[2], m_table);
    QWidget::setTabOrder(m_table, m_leftPanel->tableView());

    connect(m_model, &DashboardTableModel::tabChanged, this, [this] { showTabs(); });
    connect(m_model, &DashboardTableModel::contentChanged, this, [this] { showRows(); });
    connect(m_cells, &LocationsCellView::rowClicked, this,
            [this](const LocationsCellView::ServerPtr& server) { chooseRow(server); });
    connect(table, &LocationTableView::rowActivated, this, [this](const QModelIndex& index) {
        chooseRow(index.data(LocationListModel::ServerRole).value<LocationsCellView::ServerPtr>());
    });
    // A star changed the row in place.
    connect(m_cells, &LocationsCellView::favoriteClicked, this,
            [this](const LocationsCellView::ServerPtr& server) { m_rows->reloadRow(server->id); });
    showTabs();
    showRows();
}

void DashboardLocationsTable::chooseRow(const LocationsCellView::ServerPtr& server) {
    const int row = int(m_model->currentList().indexOf(server));
    if (row >= 0)
        m_model->rowClicked(row);
}

void DashboardLocationsTable::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The tabs' colours are the appearance's: a new one redraws them.
    if (event->type() == QEvent::PaletteChange)
        showTabs();
}

QPushButton* DashboardLocationsTable::tabButton(DashboardTableModel::Tab tab) const {
    return m_tabs[int(tab)];
}

void DashboardLocationsTable::showTabs() {
    const int selected = int(m_model->tab());
    const bool dark = Theme::isDark();
    const QColor selectedText = dark ? kDarkSelectedText : kSelectedText;
    const QColor unselectedText = dark ? kDarkUnselectedText : kUnselectedText;
    for (int tag = 0; tag < 3; ++tag) {
        QPalette palette = m_tabs[tag]->palette();
        palette.setColor(QPalette::ButtonText, tag == selected ? selectedText : unselectedText);
        m_tabs[tag]->setPalette(palette);
        QFont font = m_tabs[tag]->font();
        font.setBold(tag == selected);
        m_tabs[tag]->setFont(font);
        QPalette line = m_underlines[tag]->palette();
        line.setColor(QPalette::Window, tag == selected ? selectedText : QColor(Qt::transparent));
        m_underlines[tag]->setPalette(line);
    }
    const bool dedicated = m_model->dedicatedTabVisible();
    m_tabs[1]->setVisible(dedicated);
    m_underlines[1]->setVisible(dedicated);
    m_pages->setCurrentIndex(m_model->tab() == DashboardTableModel::Tab::Favorites ? 1 : 0);
}

void DashboardLocationsTable::showRows() {
    if (m_rows->rows() != m_model->currentList())
        m_rows->setRows(m_model->currentList());
    showTabs();
}
