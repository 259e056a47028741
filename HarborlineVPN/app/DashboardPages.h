#pragma once

#include <AlertPresenting.h>
#include <ShellPages.h>

#include <memory>

// The dashboard in the main window's Dashboard tab slot. `alerts` is where
// its alerts go (none: alert dialogs).
void registerDashboardPages(ShellPages& pages, std::shared_ptr<AlertPresenting> alerts);
