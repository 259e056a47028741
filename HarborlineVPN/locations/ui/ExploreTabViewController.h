#pragma once

#include "CitiesViewController.h"
#include "CountriesViewController.h"

#include <QStackedWidget>

// The Locations tab: the country list (index 0) and the cities of the
// country the user opened (index 1).
class ExploreTabViewController : public QStackedWidget {
    Q_OBJECT

public:
    struct Dependencies {
        CountriesViewController::Dependencies countries;
        CitiesViewController::Dependencies cities;
    };

    explicit ExploreTabViewController(QWidget* parent = nullptr);
    ExploreTabViewController(QWidget* parent, Dependencies dependencies);

    CountriesViewController* countries() const { return m_countries; }
    CitiesViewController* cities() const { return m_cities; }

    // Shows the cities of `country` (none: an empty list with its name).
    void openCities(const CountriesViewController::ServerPtr& country);
    void showCountries();

private:
    CountriesViewController* m_countries;
    CitiesViewController* m_cities;
};
