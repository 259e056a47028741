#pragma once

#include <QString>

// Starts the application's executable as a program of its own, which goes
// on running when the launcher ends.
class ApplicationStarter {
public:
    virtual ~ApplicationStarter() = default;

    // True once the program runs; false, with `error` set, when it could not
    // be started.
    virtual bool launch(const QString& executable, QString* error) = 0;
};
