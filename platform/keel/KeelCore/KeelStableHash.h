#pragma once

#include <QStringView>
#include <QtGlobal>

// A 64-bit FNV-1a hash of `text` (UTF-16 code units) mixed with `seed`. Unlike
// qHash it is the same in every process and on every platform, so simulated
// values derived from it are reproducible.
quint64 keelStableHash(QStringView text, quint64 seed = 0);
