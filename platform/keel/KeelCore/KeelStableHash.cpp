#include "KeelStableHash.h"

quint64 keelStableHash(QStringView text, quint64 seed) {
    constexpr quint64 kOffset = 14695981039346656037ULL;
    constexpr quint64 kPrime = 1099511628211ULL;
    quint64 hash = kOffset;
    for (int shift = 0; shift < 64; shift += 8) {
        hash ^= (seed >> shift) & 0xFFU;
        hash *= kPrime;
    }
    for (const QChar ch : text) {
        hash ^= ch.unicode() & 0xFFU;
        hash *= kPrime;
        hash ^= ch.unicode() >> 8;
        hash *= kPrime;
    }
    return hash;
}
