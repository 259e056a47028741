#pragma once

#include "PreferencesEnvironment.h"
#include "PreferencesModel.h"

#include <QWidget>

#include <optional>

class PreferencesViewController;

// The separate preferences window around the preferences' tabs; Esc that
// no control in it takes (a pop-up list open over it takes its own) and
// Ctrl+W close it. Other parts find it among the top-level windows by this
// class.
class PreferencesWindowController : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 460;
    static constexpr int Height = 620;

    explicit PreferencesWindowController(PreferencesEnvironment environment, QWidget* parent = nullptr);

    PreferencesViewController* preferences() const { return m_preferences; }
    // Shows the window, raised and active, on `tab` (see
    // PreferencesModel::open()).
    void present(std::optional<PreferencesModel::Tab> tab = std::nullopt);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PreferencesViewController* m_preferences;
};
