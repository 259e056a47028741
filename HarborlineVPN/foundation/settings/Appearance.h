#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The application's appearance, stored as its integer raw value.
enum class Appearance { systemDefault = 0, light = 1, dark = 2 };

// 0 to 2; any other integer gives none.
std::optional<Appearance> appearanceFromRawValue(qint64 rawValue);
// The localised title ("appearance.system.default", "appearance.light",
// "appearance.dark").
QString localizedTitle(Appearance appearance);
// The three titles in case order, as the settings pane offers them; looked up
// once, on first use.
const QStringList& appearanceTitles();
