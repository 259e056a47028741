#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A key and an initialisation vector for AES, as the back-end domain list
// keeps them: the UTF-8 bytes of a key text of 16 or 32 bytes and of an IV
// text of 16 bytes. Immutable once made.
class Encryption {
public:
    // The record for the two texts, or none when the key is not 16 or 32
    // bytes long, or the IV not 16 bytes ("Error: Failed to set a key." or
    // "Error: Failed to set an initial vector." on the "hv.crypto" logging
    // category; the key is checked first). Lengths are counted in UTF-8
    // bytes, the size AES takes.
    static std::optional<Encryption> create(const QString& key, const QString& iv);

    const QByteArray& key() const { return m_key; }
    const QByteArray& iv() const { return m_iv; }

private:
    Encryption(QByteArray key, QByteArray iv) : m_key(std::move(key)), m_iv(std::move(iv)) {}

    QByteArray m_key;
    QByteArray m_iv;
};
