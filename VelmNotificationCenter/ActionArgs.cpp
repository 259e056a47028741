#include "ActionArgs.h"

namespace {

constexpr struct {
    ActionArgs action;
    const char* text;
} kActions[] = {
    {ActionArgs::OPEN_URL, "open-url"},
    {ActionArgs::OPEN_APP, "open-app"},
    {ActionArgs::OPEN_SCREEN, "open-screen"},
    {ActionArgs::OPEN_MEMBER_AREA, "open-member-area"},
    {ActionArgs::QUICK_CONNECT, "quick-connect"},
};

} // namespace

QString rawValue(ActionArgs action) {
    for (const auto& entry : kActions) {
        if (entry.action == action)
            return QString::fromLatin1(entry.text);
    }
    return {};
}

std::optional<ActionArgs> actionArgsFromRawValue(const QString& text) {
    for (const auto& entry : kActions) {
        if (text == QLatin1String(entry.text))
            return entry.action;
    }
    return std::nullopt;
}
