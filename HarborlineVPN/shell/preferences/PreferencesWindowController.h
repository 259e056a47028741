#pragma once

#include "PreferencesEnvironment.h"

#include <QWidget>

class PreferencesViewController;

// The separate preferences window around the preferences' tabs. Other parts
// find it among the top-level windows by this class.
class PreferencesWindowController : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 460;
    static constexpr int Height = 620;

    explicit PreferencesWindowController(PreferencesEnvironment environment, QWidget* parent = nullptr);

    PreferencesViewController* preferences() const { return m_preferences; }
    // Shows the window, raised and active.
    void present();

private:
    PreferencesViewController* m_preferences;
};
