#pragma once

#include <QString>

#include <functional>

// Puts the helper tool in place when it is missing.
class HelperInstaller {
public:
    // A short description of the step the installation has reached.
    using Progress = std::function<void(const QString& step)>;
    // Whether the helper is in place afterwards; otherwise why not.
    using Finished = std::function<void(bool installed, const QString& error)>;

    virtual ~HelperInstaller() = default;
    // Blocks until the installation has ended. True when the helper is in
    // place afterwards; otherwise false with `error` set.
    virtual bool install(QString* error) = 0;
    // Starts the installation and returns at once. onProgress runs for each
    // step, then onFinished exactly once, both from the calling thread's
    // event loop and never before start() has returned. The default runs the
    // blocking install() from the event loop; installers that wait for
    // another program override it.
    virtual void start(Progress onProgress, Finished onFinished);
};
