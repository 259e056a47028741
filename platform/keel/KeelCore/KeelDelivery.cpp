#include "KeelDelivery.h"

#include <Dispatch.h>

namespace KeelDelivery {

KeelDeliver mainQueue() {
    return [](std::function<void()> work) { Dispatch::mainAsync(std::move(work)); };
}

} // namespace KeelDelivery
