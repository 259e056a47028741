#pragma once

#include "Clock.h"

#include <chrono>
#include <functional>

// The main queue: work queued to the thread that runs the Qt event loop.
namespace Dispatch {

// Runs `fn` on the main thread on a later turn of the event loop (also when
// called from the main thread itself).
void mainAsync(std::function<void()> fn);

// Runs `fn` on the main thread after `delay`, timed by `clock`.
void mainAsyncAfter(std::chrono::milliseconds delay, std::function<void()> fn,
                    Clock& clock = Clock::defaultClock());

// Runs `fn` on the main thread and waits for it (runs it at once when called
// on the main thread).
void mainSync(const std::function<void()>& fn);

bool isMainThread();

} // namespace Dispatch
