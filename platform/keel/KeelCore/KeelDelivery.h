#pragma once

#include <functional>

// How the SDK hands its answers and callbacks to the application: a function
// that queues work. The default queues it on the main thread's event loop
// (Dispatch::mainAsync); tests may queue it elsewhere, e.g. on a
// SerialQueue, to check that observers hop to the main thread themselves.
// A deliverer queues; it never runs the work inside the call.
using KeelDeliver = std::function<void(std::function<void()>)>;

namespace KeelDelivery {

KeelDeliver mainQueue();

} // namespace KeelDelivery
