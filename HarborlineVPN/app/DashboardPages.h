#pragma once

#include <AlertPresenting.h>
#include <ShellPages.h>

#include <functional>
#include <memory>

// The dashboard in the main window's Dashboard tab slot. `alerts` is where
// its alerts go (none: alert dialogs). The notification centre's entry is
// offered only when `hasNotificationCentre` says, at the time the page is
// built, that there is one (a build without a Firebase project has none).
void registerDashboardPages(ShellPages& pages, std::shared_ptr<AlertPresenting> alerts,
                            std::function<bool()> hasNotificationCentre);
