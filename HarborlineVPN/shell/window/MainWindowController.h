#pragma once

#include "UserDefaults.h"

#include <QPointer>
#include <QWidget>

// The main window: "HarborlineVPN", its content at the fixed size of
// mainWindowSize(), the application's logo as its icon. Closing it only
// hides it (the menu-bar item brings it back; quitting has its own road).
// Its position is kept across runs.
class MainWindowController : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* Title = "HarborlineVPN";
    // Where the window's position is kept in the user defaults.
    static constexpr const char* FrameAutosaveKey = "HarborlineVPNMainWindow.origin";

    explicit MainWindowController(QWidget* parent = nullptr, UserDefaults& defaults = UserDefaults::standard());
    ~MainWindowController() override;

    // Replaces the window's content (the window owns it; the old one is hidden
    // and deleted on the next turn of the event loop).
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

    // Brings the window back: shown, raised and activated.
    void present();

signals:
    void contentChanged(QWidget* content);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void restoreFrame();
    void saveFrame();

    UserDefaults& m_defaults;
    QPointer<QWidget> m_content;
};
