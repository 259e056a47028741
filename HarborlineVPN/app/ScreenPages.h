#pragma once

#include <AlertPresenting.h>
#include <ShellPages.h>

#include <functional>
#include <memory>

// The screens the program has, handed to the shell's page slots: the
// sign-in and onboarding sign-in pages, the Profile, set-up-devices, support and
// refer-a-friend tabs and the account picker. Also installs the
// web engine that screens with a web page use.
void registerScreenPages(ShellPages& pages, std::shared_ptr<AlertPresenting> alerts);

// The notification centre's page, opened from the dashboard; `back` shows
// the dashboard again.
QWidget* makeNotificationsPage(std::function<void()> back);

