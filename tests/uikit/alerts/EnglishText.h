#pragma once

#include "L10n.h"

#include <QString>
#include <gtest/gtest.h>

// The English text of `key`; a key without one is a fault in the table of
// texts (the user would read the key).
inline QString K(const char* key) {
    const QString text = L10n::text(key);
    EXPECT_NE(text, QString::fromLatin1(key)) << "no English text for " << key;
    return text;
}
