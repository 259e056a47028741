#pragma once

#include "SetupDevicesModel.h"

#include <QList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;

// The main window's page for setting up other devices: one button per
// platform, each opening the website's set-up page for it (with the
// application's query items) in the user's browser. No device list is
// loaded here.
class SetupDevicesController : public QWidget {
    Q_OBJECT

public:
    struct Platform {
        int tag;
        const char* nameKey;
        const char* path;
    };
    static const QList<Platform>& platforms();

    using OpenUrl = std::function<void(const QUrl&)>;
    explicit SetupDevicesController(OpenUrl openUrl = nullptr, QWidget* parent = nullptr);

    // The page a tag opens; none for a tag without a platform.
    static std::optional<QUrl> pageFor(int tag);
    void openUrl(int tag);
    QPushButton* button(int tag) const;

private:
    OpenUrl m_openUrl;
    std::unique_ptr<SetupDevicesModel> m_model;
    QList<QPushButton*> m_buttons;
};
