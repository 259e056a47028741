#pragma once

#include <DedicatedConnectFlow.h>

#include <QWidget>

class QPushButton;

// The sheet that ends the user's dedicated-IP session on another device
// (a dedicated IP serves one device at a time): Kill Session asks the back
// end, Close ends the sheet. A failed request leaves the sheet open and
// says so; a success ends it.
class KillDedicatedSession : public QWidget {
    Q_OBJECT

public:
    struct Dependencies {
        DedicatedConnectFlow::KillSession killSession;  // none: KillDedicatedSessionModel over User()
    };

    explicit KillDedicatedSession(QWidget* parent = nullptr);
    KillDedicatedSession(Dependencies dependencies, QWidget* parent = nullptr);

    QPushButton* killButton() const { return m_kill; }
    QPushButton* closeButton() const { return m_close; }
    // The text under the buttons: empty, or why the request failed.
    QString errorText() const;

    void killSession();
    void dismiss();

signals:
    // The sheet ended: 1 after Close or a session ended.
    void finished(int code);

private:
    Dependencies m_dependencies;
    QPushButton* m_kill;
    QPushButton* m_close;
    class QLabel* m_error;
    bool m_busy = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
