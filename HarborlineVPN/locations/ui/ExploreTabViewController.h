#pragma once

#include "CitiesViewController.h"
#include "CountriesViewController1.h"

#include <PageWithSubPages.h>

#include <QStackedWidget>

class ExploreController;

// The Locations tab: the sectioned location list under the line of the last
// ping (index 0), and the cities of the country the user opened (index 1).
// The list's arrow opens a country's cities here; the cities' back button
// returns to the list, with its cursor on that country, and so does the
// window when it sends its pages back to their first screen
// (showFirstScreen()).
class ExploreTabViewController : public QStackedWidget, public PageWithSubPages {
    Q_OBJECT

public:
    using ServerPtr = CountriesViewController1::ServerPtr;

    struct Dependencies {
        CountriesViewController1::Dependencies countries;
        CitiesViewController::Dependencies cities;
    };

    explicit ExploreTabViewController(QWidget* parent = nullptr);
    ExploreTabViewController(QWidget* parent, Dependencies dependencies);

    CountriesViewController1* countries() const { return m_countries; }
    CitiesViewController* cities() const { return m_cities; }
    ExploreController* explore() const { return m_explore; }

    // Shows the cities of `country` (none: an empty list with its name).
    void openCities(const ServerPtr& country);
    void showCountries();

    // PageWithSubPages: the location list, its filter, sort and search as
    // they were.
    void showFirstScreen() override { showCountries(); }

private:
    void backToCountries();

    ExploreController* m_explore;
    CountriesViewController1* m_countries;
    CitiesViewController* m_cities;
    ServerPtr m_openedCountry;
};
