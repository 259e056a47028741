#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// How an alert presents itself: the platform's three alert styles, with
// their stored numbers.
enum class AlertStyle {
    Warning = 0,
    Informational = 1,
    Critical = 2,
};

// One alert as a builder describes it: its texts, style, buttons and
// optional accessory view, where it wants to be shown, what runs when it
// shows and what runs on the user's answer. A description is built without
// a display; Alert::show() presents it (AlertDialog), and tests read the
// texts and drive the answer directly.
//
// The answer is the position of the pressed button in the order of
// `buttons`: FirstButton (1000), SecondButton (1001), ThirdButton (1002). An
// alert with no buttons shows one "OK" button, which answers 1000. An alert
// that the application ends itself (Alert::dismissAttachedSheet()) answers
// Stopped. An alert answers once at most: closing it without a button is
// not possible.
struct AlertDescription {
    static constexpr int FirstButton = 1000;
    static constexpr int SecondButton = 1001;
    static constexpr int ThirdButton = 1002;
    static constexpr int Stopped = -1000;

    using Answer = std::function<void(int response)>;

    AlertDescription() = default;
    AlertDescription(AlertDescription&&) noexcept = default;
    AlertDescription& operator=(AlertDescription&&) noexcept = default;
    AlertDescription(const AlertDescription&) = delete;
    AlertDescription& operator=(const AlertDescription&) = delete;

    // The message text, shown in bold. Plain text, never markup.
    QString title;
    // The informative text below it; none shows no second text. Plain text.
    std::optional<QString> message;
    AlertStyle style = AlertStyle::Warning;
    // Button titles in order; empty means the single default button.
    QStringList buttons;
    // Shown below the texts. The alert owns it (and deletes it when it is
    // never shown).
    std::unique_ptr<QWidget> accessory;
    // The window to attach to when the caller has one (a settings window);
    // none, gone or hidden: the active main window (see AlertDialog).
    QPointer<QWidget> window;
    // Runs once, just before the alert shows (the "shown" analytics).
    std::function<void()> shown;
    // Runs once with the answer; may be empty.
    Answer answer;

    // The buttons as shown: `buttons`, or the one default "OK".
    QStringList shownButtons() const;
    // Runs the answer handler (when there is one) with `response`.
    void respond(int response) const;
    // Takes `view` over as the accessory, detached from any parent it had.
    void setAccessory(QWidget* view);
};
