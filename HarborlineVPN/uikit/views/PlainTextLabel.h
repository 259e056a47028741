#pragma once

#include <QString>
#include <Qt>

class QLabel;
class QWidget;

// The screens' text labels: always plain text (a text from outside never
// turns into markup or a link), in a font of a fixed pixel size.
class PlainTextLabel {
public:
    struct Style {
        int pixelSize = 13;
        bool bold = false;
        bool wordWrap = false;
        Qt::Alignment alignment = {};
    };

    // objectName may be null (then none is set).
    static QLabel* make(QWidget* parent, const char* objectName, const Style& style, const QString& text = {});
};
