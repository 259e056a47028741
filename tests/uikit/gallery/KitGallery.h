#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// One configured instance of each kit widget, as a screen would set it up.
struct KitSample {
    QString name;
    std::function<std::unique_ptr<QWidget>()> make;
};

const std::vector<KitSample>& kitSamples();

// All samples in one labelled grid.
std::unique_ptr<QWidget> makeKitGallery();
