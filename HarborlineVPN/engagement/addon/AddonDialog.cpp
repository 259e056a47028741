#include "AddonDialog.h"

#include <BackendHosts.h>
#include <L10n.h>
#include <PVButton.h>
#include <WebPageErrorView.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcAddon, "harborline.engagement.addon")

AddonDialog::AddonDialog(WebHostPolicy hosts, Probe probe, QWidget* parent)
    : QWidget(parent), m_hosts(std::move(hosts)), m_probe(probe ? std::move(probe) : defaultProbe()) {
    setObjectName(QStringLiteral("AddonDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    m_busy = new QProgressBar(this);
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setMaximumHeight(4);
    m_busy->hide();
    column->addWidget(m_busy);
    WebViewFactory::NoView why = WebViewFactory::NoView::NoEngine;
    m_webview = WebViewFactory::make({}, this, &why);
    // A page that could not be loaded shows the error view in its place,
    // whose Retry loads it again; without a web view it says why instead.
    auto* pageArea = new QWidget(this);
    m_pages = new QStackedLayout(pageArea);
    m_pages->setContentsMargins(0, 0, 0, 0);
    m_error = new WebPageErrorView(pageArea);
    m_pages->addWidget(m_error);
    if (m_webview) {
        m_webview->setObjectName(QStringLiteral("webview"));
        m_webview->setNavigationPolicy([this](const WebView::Navigation& n) { return m_hosts.decide(n); });
        connect(m_webview, &WebView::loadFinished, this, [this] { setLoading(false); });
        connect(m_webview, &WebView::loadFailed, this, &AddonDialog::pageFailed);
        m_pages->addWidget(m_webview);
        m_pages->setCurrentWidget(m_webview);
        connect(m_error, &WebPageErrorView::retryRequested, this, [this] {
            m_pages->setCurrentWidget(m_webview);
            setLoading(true);
            m_webview->load(addonURL, Timeout);
        });
    } else {
        m_error->setNoView(why);
    }
    column->addWidget(pageArea, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    m_cancel = new QPushButton(L10n::text("button.cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* get = new PVButton(L10n::text("addon.get.button"), this);
    get->setObjectName(QStringLiteral("getButton"));
    // On the sheet's navy the action reads as a white pill with navy text.
    get->setBackgroundColor(Qt::white);
    get->setTitleColor(SheetColor);
    get->setCornerRadius(8);
    get->setMinimumSize(96, 32);
    get->setPointingHandCursor(true);
    m_get = get;
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_get);
    column->addLayout(buttons);
    connect(m_get, &QPushButton::clicked, this, &AddonDialog::getClicked);
    connect(m_cancel, &QPushButton::clicked, this, &AddonDialog::cancelClicked);
    resize(480, 520);
}

AddonDialog::~AddonDialog() {
    *m_alive = false;
}

void AddonDialog::viewDidLoad() {
    // No page to load: nothing to probe or wait for.
    if (!m_webview)
        return;
    setLoading(true);
    std::weak_ptr<bool> alive = m_alive;
    m_probe(addonURL, [this, alive] {
        if (alive.expired())
            return;
        if (m_webview)
            m_webview->load(addonURL, Timeout);
    });
}

bool AddonDialog::isShowingError() const {
    return m_pages->currentWidget() == m_error;
}

void AddonDialog::pageFailed(const WebView::LoadError& error) {
    setLoading(false);
    // A load the policy refused (or the sheet stopped) leaves the page as it was.
    if (error.cancelled)
        return;
    qCInfo(lcAddon) << "the add-on page could not be loaded, code" << error.code;
    m_pages->setCurrentWidget(m_error);
}

void AddonDialog::getClicked() {
    if (!m_hosts.allows(addonURL)) {
        qCWarning(lcAddon) << "Get is only offered on the service's own pages";
        return;
    }
    end(GetCode);
}

void AddonDialog::cancelClicked() {
    end(CancelCode);
}

void AddonDialog::end(int code) {
    if (m_ended)
        return;
    m_ended = true;
    emit finished(code);
    if (auto* sheet = qobject_cast<QDialog*>(window()); sheet && static_cast<QWidget*>(sheet) != this)
        sheet->done(code == GetCode ? QDialog::Accepted : QDialog::Rejected);
}

void AddonDialog::setLoading(bool loading) {
    if (m_loading != loading) {
        m_loading = loading;
        m_busy->setVisible(loading);
        emit loadingChanged(loading);
    }
}

AddonDialog::Probe AddonDialog::defaultProbe() {
    return [](const QUrl& url, std::function<void()> done) {
        auto* network = new QNetworkAccessManager;
        QNetworkRequest request(url);
        request.setTransferTimeout(int(Timeout.count()));
        request.setSslConfiguration(BackendHosts::sslConfiguration());
        QNetworkReply* reply = network->get(request);
        QObject::connect(reply, &QNetworkReply::finished, network, [network, reply, done] {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            qCInfo(lcAddon) << "add-on page probe:" << (status >= 200 && status < 300 ? "reachable" : "not reachable");
            reply->deleteLater();
            network->deleteLater();
            done();
        });
    };
}

AddonDialog* AddonDialog::beginSheet(const QUrl& addonURL, QWidget* anchor, WebHostPolicy hosts,
                                     std::function<void(int code)> completion, Probe probe) {
    if (!anchor || !anchor->window())
        return nullptr;
    auto* sheet = new QDialog(anchor->window());
    sheet->setObjectName(QStringLiteral("addonSheet"));
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setSizeGripEnabled(false);
    sheet->setStyleSheet(QStringLiteral("QDialog#addonSheet { background-color: %1; }").arg(SheetColor.name()));
    auto* dialog = new AddonDialog(std::move(hosts), std::move(probe), sheet);
    dialog->addonURL = addonURL;
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dialog);
    sheet->setFixedSize(480, 520);
    // Closing the window counts as Cancel.
    QObject::connect(sheet, &QDialog::rejected, dialog, [dialog] { dialog->cancelClicked(); });
    QObject::connect(dialog, &AddonDialog::finished, sheet, [completion](int code) {
        if (completion)
            completion(code);
    });
    dialog->viewDidLoad();
    sheet->open();
    return dialog;
}
