#pragma once

#include <QObject>

// Turns a window's close into a hide: the application keeps running in the
// tray and the window comes back as it was. Quitting is QuitController's.
class HideOnClose : public QObject {
    Q_OBJECT
public:
    explicit HideOnClose(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
