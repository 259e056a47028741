#pragma once

#include <AlertPresenting.h>
#include <ShellPages.h>

#include <memory>

// The location picker's pages in the main window's tab slots: the Locations
// tab (countries and cities) and the Dedicated tab. `alerts` is where their alerts go (none:
// alert dialogs).
void registerLocationPages(ShellPages& pages, std::shared_ptr<AlertPresenting> alerts);
