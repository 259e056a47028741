#pragma once

#include <QString>

class QWidget;

// Renders widgets to PNG files for reviews, in the build tree's
// "screenshots" folder.
namespace Screenshot {

// "<build>/screenshots", created when missing.
QString folder();

// Lays `widget` out, renders it with its children (and its window
// background, when it is a window) and writes "<folder>/<name>.png".
// Returns the file's path; empty when it could not be written.
QString save(QWidget& widget, const QString& name);

} // namespace Screenshot
