#pragma once

#include "UpdateModel.h"

#include <WebView.h>

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;


// The update page: the offered version, its release notes in a web view,
// and install now / remind me later / quit; while the package downloads,
// its progress, the time remaining and cancel. Shows UpdateModel.
class UpdateViewController : public QWidget {
    Q_OBJECT

public:
    explicit UpdateViewController(UpdateModel::Environment environment, QWidget* parent = nullptr);

    UpdateModel& model() { return *m_model; }
    // Loads the release notes (as when the page appears).
    void loadReleaseNotes();

    QPushButton* installButton() const { return m_install; }
    QPushButton* remindButton() const { return m_remind; }
    QPushButton* quitButton() const { return m_quit; }
    QPushButton* cancelButton() const { return m_cancel; }
    QProgressBar* progressBar() const { return m_progress; }
    QLabel* timeRemainingLabel() const { return m_remaining; }
    WebView* webView() const { return m_webView; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    UpdateModel* m_model;
    QLabel* m_title = nullptr;
    QPointer<WebView> m_webView;
    QProgressBar* m_progress = nullptr;
    QLabel* m_remaining = nullptr;
    QPushButton* m_install = nullptr;
    QPushButton* m_remind = nullptr;
    QPushButton* m_quit = nullptr;
    QPushButton* m_cancel = nullptr;
};
