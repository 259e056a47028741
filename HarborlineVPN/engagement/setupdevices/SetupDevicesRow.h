#pragma once

#include "SetupDevicesModel.h"

#include <QImage>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// One device of a device list: its icon (the dark or the light one, by the
// current appearance) and its name; the link control opens the device's
// link, with the application's query items, when the whole text is one
// web link. The row is hovered while the pointer is over it.
class SetupDevicesRow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)

public:
    using OpenUrl = std::function<void(const QUrl&)>;
    static QColor hoverColor() { return QColor::fromRgbF(0.11f, 0.18f, 0.24f, 1.0f); }

    explicit SetupDevicesRow(OpenUrl openUrl = nullptr, std::function<bool()> isDark = nullptr,
                             QWidget* parent = nullptr);

    // A Device (SetupDevicesModel::Device) or anything else, which keeps the icon.
    void setObjectValue(const QVariant& value);
    QVariant objectValue() const { return m_objectValue; }
    bool hovered() const { return m_hovered; }
    QImage iconImage() const { return m_iconImage; }
    QPushButton* linkButton() const { return m_link; }

    void openURLClicked();
    void refreshIcon();
    // The link a device's text names, with the application's query items; none unless the whole text is one link.
    static std::optional<QUrl> linkOf(const QString& urlString);

signals:
    void hoveredChanged(bool hovered);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);

    OpenUrl m_openUrl;
    std::function<bool()> m_isDark;
    QVariant m_objectValue;
    QImage m_iconImage;
    bool m_hovered = false;
    QLabel* m_icon;
    QLabel* m_name;
    QPushButton* m_link;
};

Q_DECLARE_METATYPE(SetupDevicesModel::Device)
