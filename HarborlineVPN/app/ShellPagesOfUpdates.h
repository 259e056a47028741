#pragma once

#include <AlertPresenting.h>
#include <ShellPages.h>

#include <functional>
#include <memory>

// The update page of the routing screen (its install hands over through
// `quit`, the application's quit with its checks) and the About tab.
void registerUpdateAndAboutPages(ShellPages& pages, std::shared_ptr<AlertPresenting> alerts,
                                 std::function<void()> quit);
