#pragma once

#include <QString>

#include <functional>

// Hands a package file to the program the desktop opens packages of its
// type with (a software centre, a package installer).
class PackageOpening {
public:
    enum class Outcome {
        // The handler took the package.
        Opened,
        // No program is registered for the type (or none could be found).
        NoHandler,
        // A handler is registered but could not be started, or refused.
        Failed,
    };
    using Done = std::function<void(Outcome)>;

    virtual ~PackageOpening() = default;

    // `done` runs once, on the caller's thread, after the call returns.
    virtual void open(const QString& packagePath, const QString& mimeType, Done done) = 0;
};
