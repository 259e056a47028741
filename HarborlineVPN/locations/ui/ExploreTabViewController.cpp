#include "ExploreTabViewController.h"

#include "ExploreController.h"

#include <QVBoxLayout>

ExploreTabViewController::ExploreTabViewController(QWidget* parent) : ExploreTabViewController(parent, Dependencies{}) {}

ExploreTabViewController::ExploreTabViewController(QWidget* parent, Dependencies dependencies)
    : QStackedWidget(parent) {
    setObjectName(QStringLiteral("exploreTabViewController"));
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("countriesPage"));
    m_explore = new ExploreController(page, dependencies.countries.model.preference, dependencies.countries.model.center);
    // Inset as the list's own controls are.
    m_explore->setContentsMargins(9, 6, 9, 0);
    m_countries = new CountriesViewController1(page, std::move(dependencies.countries));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_explore);
    layout->addWidget(m_countries, 1);
    m_cities = new CitiesViewController(this, std::move(dependencies.cities));
    addWidget(page);
    addWidget(m_cities);
    connect(&m_countries->model(), &CountriesModel::fetchingChanged, m_explore,
            &ExploreController::modelFetchingChanged);
    connect(m_countries, &CountriesViewController1::showCities, this,
            [this](const ServerPtr& country) { openCities(country); });
    connect(m_cities, &CitiesViewController::goBack, this, [this] { backToCountries(); });
}

void ExploreTabViewController::openCities(const ServerPtr& country) {
    if (!country)
        return;
    m_openedCountry = country;
    m_cities->showCountry(country->servers.value_or(QList<ServerPtr>()), country->name);
    setCurrentIndex(1);
}

void ExploreTabViewController::showCountries() {
    setCurrentIndex(0);
}

void ExploreTabViewController::backToCountries() {
    showCountries();
    // The list's cursor where the user left it: on the country they opened.
    m_countries->putCursorOn(m_openedCountry);
}
