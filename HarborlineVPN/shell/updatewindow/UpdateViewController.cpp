#include "UpdateViewController.h"

#include <L10n.h>
#include <MainWindowSize.h>
#include <WebView.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

UpdateViewController::UpdateViewController(UpdateModel::Environment environment, QWidget* parent)
    : QWidget(parent), m_model(new UpdateModel(std::move(environment), this)) {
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

    m_webView = WebViewFactory::make({}, this);
    if (m_webView) {
        m_webView->setMinimumHeight(300);
        layout->addWidget(m_webView, 1);
    } else {
        layout->addStretch(1);
    }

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

    connect(m_install, &QPushButton::clicked, m_model, &UpdateModel::installNow);
    connect(m_remind, &QPushButton::clicked, m_model, &UpdateModel::remindMeLater);
    connect(m_quit, &QPushButton::clicked, m_model, &UpdateModel::quit);
    connect(m_cancel, &QPushButton::clicked, m_model, &UpdateModel::cancel);
    connect(m_model, &UpdateModel::changed, this, &UpdateViewController::refresh);
    refresh();
}

void UpdateViewController::refresh() {
    m_title->setText(L10n::format("update.title %@", {m_model->availableVersion()}));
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

void UpdateViewController::loadReleaseNotes() {
    if (!m_webView)
        return;
    if (const std::optional<QUrl> url = m_model->releaseNoteUrl())
        m_webView->load(*url);
}

void UpdateViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWidget* top = window(); top && top != this)
        top->resize(mainWindowSize());
    loadReleaseNotes();
}
