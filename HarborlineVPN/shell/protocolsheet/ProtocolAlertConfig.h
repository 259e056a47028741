#pragma once

#include <QString>

#include <functional>
#include <optional>

// What the protocol alert sheet shows: a title (none hides it), a message,
// a primary button and an optional secondary one, and what each button
// runs after it has closed the sheet.
struct ProtocolAlertConfig {
    std::optional<QString> alertTitle;
    QString alertMessage;
    QString primaryButtonCTA;
    std::optional<QString> secondaryButtonCTA;
    std::function<void()> primaryButtonAction;
    std::function<void()> secondaryButtonAction;
};
