#pragma once

#include <StatusItem.h>

#include <QMenu>
#include <QPointer>

// A status item the test clicks; it keeps what it was told to show.
class FakeStatusItem : public StatusItem {
public:
    void setImage(const QIcon& image) override {
        this->image = image;
        ++imageChanges;
    }
    void setTitle(const QString& title) override { this->title = title; }
    void popUpMenu(QMenu* menu) override {
        this->menu = menu;
        if (menu)
            ++popUps;
    }
    void click(Click which) { emit clicked(which); }

    QIcon image;
    int imageChanges = 0;
    QString title;
    QPointer<QMenu> menu;
    int popUps = 0;
};
