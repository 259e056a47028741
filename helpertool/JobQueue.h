#pragma once

#include <functional>

namespace hv::helper {

// Where the helper's commands run their programs: one job at a time, in the
// order they were posted.
class JobQueue {
public:
    virtual ~JobQueue() = default;
    virtual void post(std::function<void()> job) = 0;
};

} // namespace hv::helper
