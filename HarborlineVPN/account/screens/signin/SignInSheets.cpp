#include "SignInSheets.h"

#include "SwitchAccountViewController.h"

#include <QVBoxLayout>

SignInSheets::SignInSheets(QWidget* anchor, WebHostPolicy hosts) : m_anchor(anchor), m_hosts(std::move(hosts)) {}

SignInSheets::~SignInSheets() {
    delete m_webSheet;
    delete m_pickerSheet;
}

void SignInSheets::presentWebSignIn(const LoginViewModel::WebSignIn& request) {
    delete m_webSheet;
    WebAuthenticationSession::Request session;
    session.authorizeUrl = request.authorizeUrl;
    session.callbackUri = request.callbackUri;
    session.hosts = m_hosts;
    session.onRedirect = request.onRedirect;
    session.onCancel = request.onCancel;
    m_webSheet = new WebAuthenticationSession(std::move(session), m_anchor);
    m_webSheet->start();
}

void SignInSheets::presentAccountPicker(AccountSelectionDelegate& delegate) {
    delete m_pickerSheet;
    auto* sheet = new QDialog(m_anchor->window());
    sheet->setObjectName(QStringLiteral("accountPickerSheet"));
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    auto* picker = new SwitchAccountViewController(&delegate, sheet);
    picker->fetchAccountNotification = QStringLiteral("LoginViewController");
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picker);
    m_pickerSheet = sheet;
    sheet->open();
}
