#pragma once

#include "ApplicationStarter.h"

// Starts the executable as a detached process with no arguments.
class ProcessApplicationStarter : public ApplicationStarter {
public:
    bool launch(const QString& executable, QString* error) override;
};
