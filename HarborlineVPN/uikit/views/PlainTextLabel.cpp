#include "PlainTextLabel.h"

#include <QFont>
#include <QLabel>

QLabel* PlainTextLabel::make(QWidget* parent, const char* objectName, const Style& style, const QString& text) {
    auto* label = new QLabel(text, parent);
    if (objectName)
        label->setObjectName(QString::fromLatin1(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(style.wordWrap);
    if (style.alignment)
        label->setAlignment(style.alignment);
    QFont font = label->font();
    font.setPixelSize(style.pixelSize);
    font.setBold(style.bold);
    label->setFont(font);
    return label;
}
