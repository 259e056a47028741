#include "UpdateViewController.h"

#include <L10n.h>
#include <MainWindowSize.h>
#include <ServiceWebHosts.h>
#include <WebPageWindow.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

UpdateViewController::UpdateViewController(UpdateModel::Environment environment, QWidget* parent,
                                           std::optional<WebHostPolicy> hosts)
    : QWidget(parent), m_model(new UpdateModel(std::move(environment), this)),
      m_hosts(hosts ? std::move(*hosts) : ServiceWebHosts::policy()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    layout->addWidget(m_title);

    // The release notes open in a window of their own: a web page never
    // shows inside the main window.
    m_notes = new QPushButton(L10n::text("update.release.notes"), this);
    m_notes->setObjectName(QStringLiteral("releaseNotesButton"));
    m_notes->setAccessibleName(L10n::text("update.release.notes"));
    layout->addWidget(m_notes, 0, Qt::AlignLeft);
    layout->addStretch(1);

    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    layout->addWidget(m_progress);
    m_remaining = new QLabel(this);
    m_remaining->setTextFormat(Qt::PlainText);
    layout->addWidget(m_remaining);

    auto* buttons = new QHBoxLayout;
    m_quit = new QPushButton(L10n::text("update.quit"), this);
    m_remind = new QPushButton(L10n::text("update.remind.later"), this);
    m_cancel = new QPushButton(L10n::text("update.cancel"), this);
    m_install = new QPushButton(L10n::text("update.install.now"), this);
    m_install->setDefault(true);
    buttons->addWidget(m_quit);
    buttons->addStretch(1);
    buttons->addWidget(m_remind);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_install);
    layout->addLayout(buttons);

    connect(m_notes, &QPushButton::clicked, this, &UpdateViewController::showReleaseNotes);
    connect(m_install, &QPushButton::clicked, m_model, &UpdateModel::installNow);
    connect(m_remind, &QPushButton::clicked, m_model, &UpdateModel::remindMeLater);
    connect(m_quit, &QPushButton::clicked, m_model, &UpdateModel::quit);
    connect(m_cancel, &QPushButton::clicked, m_model, &UpdateModel::cancel);
    connect(m_model, &UpdateModel::changed, this, &UpdateViewController::refresh);
    refresh();
}

void UpdateViewController::refresh() {
    m_title->setText(L10n::format("update.title %@", {m_model->availableVersion()}));
    m_notes->setVisible(m_model->releaseNoteUrl().has_value());
    const bool downloading = m_model->downloading();
    m_progress->setVisible(downloading);
    m_remaining->setVisible(downloading);
    m_progress->setValue(static_cast<int>(m_model->downloadProgress() * 1000));
    m_remaining->setText(m_model->timeRemaining());
    // One row of buttons fits the window: install and remind give way to
    // cancel while the package downloads.
    m_install->setVisible(!downloading);
    m_remind->setVisible(!downloading);
    m_cancel->setVisible(downloading);
}

void UpdateViewController::showReleaseNotes() {
    const std::optional<QUrl> url = m_model->releaseNoteUrl();
    if (!url)
        return;
    if (!m_notesWindow) {
        m_notesWindow = new WebPageWindow(L10n::text("update.release.notes"), {}, this);
        m_notesWindow->setNavigationPolicy([this](const WebView::Navigation& n) { return m_hosts.decide(n); });
    }
    m_notesWindow->load(*url);
    m_notesWindow->present();
}

void UpdateViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWidget* top = window(); top && top != this)
        top->resize(mainWindowSize());
}
