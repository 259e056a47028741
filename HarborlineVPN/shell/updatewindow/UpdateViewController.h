#pragma once

#include "UpdateModel.h"

#include <WebHostPolicy.h>
#include <WebPageWindow.h>

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;


// The update page: the offered version, a button that opens its release
// notes in a web window of their own (pages of the service's hosts only),
// and install now / remind me later / quit; while the package downloads,
// its progress, the time remaining and cancel. Shows UpdateModel.
class UpdateViewController : public QWidget {
    Q_OBJECT

public:
    // `hosts`: the pages the release notes may show; none: ServiceWebHosts::policy().
    explicit UpdateViewController(UpdateModel::Environment environment, QWidget* parent = nullptr,
                                  std::optional<WebHostPolicy> hosts = std::nullopt);

    UpdateModel& model() { return *m_model; }
    // Opens (or raises) the release notes' window and loads them; nothing
    // without a release note address.
    void showReleaseNotes();

    QPushButton* installButton() const { return m_install; }
    QPushButton* remindButton() const { return m_remind; }
    QPushButton* quitButton() const { return m_quit; }
    QPushButton* cancelButton() const { return m_cancel; }
    QProgressBar* progressBar() const { return m_progress; }
    QLabel* timeRemainingLabel() const { return m_remaining; }
    QPushButton* releaseNotesButton() const { return m_notes; }
    // None until the release notes were first opened.
    WebPageWindow* releaseNotesWindow() const { return m_notesWindow; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    UpdateModel* m_model;
    WebHostPolicy m_hosts;
    QLabel* m_title = nullptr;
    QPushButton* m_notes = nullptr;
    QPointer<WebPageWindow> m_notesWindow;
    QProgressBar* m_progress = nullptr;
    QLabel* m_remaining = nullptr;
    QPushButton* m_install = nullptr;
    QPushButton* m_remind = nullptr;
    QPushButton* m_quit = nullptr;
    QPushButton* m_cancel = nullptr;
};
