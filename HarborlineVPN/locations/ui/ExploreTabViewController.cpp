#include "ExploreTabViewController.h"

ExploreTabViewController::ExploreTabViewController(QWidget* parent) : ExploreTabViewController(parent, Dependencies{}) {}

ExploreTabViewController::ExploreTabViewController(QWidget* parent, Dependencies dependencies)
    : QStackedWidget(parent) {
    setObjectName(QStringLiteral("exploreTabViewController"));
    m_countries = new CountriesViewController(this, std::move(dependencies.countries));
    m_cities = new CitiesViewController(this, std::move(dependencies.cities));
    addWidget(m_countries);
    addWidget(m_cities);
    connect(m_countries, &CountriesViewController::showCities, this,
            [this](const CountriesViewController::ServerPtr& country) { openCities(country); });
    connect(m_cities, &CitiesViewController::goBack, this, [this] { showCountries(); });
}

void ExploreTabViewController::openCities(const CountriesViewController::ServerPtr& country) {
    if (!country)
        return;
    m_cities->showCountry(country->servers.value_or(QList<CountriesViewController::ServerPtr>()), country->name);
    setCurrentIndex(1);
}

void ExploreTabViewController::showCountries() {
    setCurrentIndex(0);
}
