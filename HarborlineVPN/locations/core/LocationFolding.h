#pragma once

#include <QString>
#include <QStringView>

// The form in which search texts and location names are compared: the text
// decomposed (NFKD), combining marks dropped, then case-folded. "Côte",
// "cote" and "COTE" fold alike, "Zürich" matches "zurich", and letters of
// any script survive ("Москва" stays searchable). Pure; any thread.
namespace LocationFolding {

QString fold(QStringView text);

} // namespace LocationFolding
