#pragma once

#include "FirebaseError.h"
#include "ListenerRegistration.h"

#include <functional>

// The answer to a listener or read on an invalid path: an InvalidArgument
// error on the event loop, unless the registration was removed first.
class InvalidPathAnswer {
public:
    static ListenerRegistration post(std::function<void(const FirebaseError&)> deliver);
};
