#pragma once

#include <QString>

// Seals text the way the back end does for token replies: AES-GCM with the
// build's key and IV, cipher text followed by the 16-byte tag, in base64.
namespace TestCipher {
QString seal(const QString& plainText);
}
