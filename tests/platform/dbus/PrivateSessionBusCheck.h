#pragma once

#include "PrivateSessionBus.h"

#include <gtest/gtest.h>

// First statement of a test (or its SetUp) that needs a running private bus:
// skips when the daemon is not installed outside CI, fails in every other
// case where the bus is not up.
#define HV_REQUIRE_PRIVATE_SESSION_BUS(bus)                                                   \
    do {                                                                                      \
        if (!(bus).isRunning()) {                                                             \
            if ((bus).mayBeSkipped()) {                                                       \
                GTEST_SKIP() << (bus).failure().toStdString();                                \
            }                                                                                 \
            FAIL() << "the private session bus did not start: " << (bus).failure().toStdString(); \
        }                                                                                     \
    } while (false)
