#pragma once

#include <QString>

// What a location model asks of the screen that shows it.
class ContentUpdateDelegate {
public:
    virtual ~ContentUpdateDelegate() = default;
    // The row whose id is `id` changed (its star, its latency).
    virtual void reloadRow(const QString& id) = 0;
    // Redraw the whole list.
    virtual void reloadAll() = 0;
};

// A connect was refused because the selected protocol needs a system
// extension that is not ready.
class CountriesModelDelegate {
public:
    virtual ~CountriesModelDelegate() = default;
    virtual void systemExtensionRequired() = 0;
};
using CitiesModelDelegate = CountriesModelDelegate;
