#pragma once

#include "LoginViewModel.h"
#include "WebAuthenticationSession.h"
#include "WebHostPolicy.h"

#include <QDialog>
#include <QPointer>

// The two sheets of the sign-in screens over their window: the
// web-authentication session of a web sign-in and the account picker.
class SignInSheets {
public:
    SignInSheets(QWidget* anchor, WebHostPolicy hosts);
    ~SignInSheets();
    SignInSheets(const SignInSheets&) = delete;
    SignInSheets& operator=(const SignInSheets&) = delete;

    void presentWebSignIn(const LoginViewModel::WebSignIn& request);
    // The picker tells `delegate` (the screen's presenter) the choice.
    void presentAccountPicker(AccountSelectionDelegate& delegate);

    WebAuthenticationSession* webSignInSheet() const { return m_webSheet; }
    QDialog* accountPickerSheet() const { return m_pickerSheet; }

private:
    QWidget* m_anchor;
    WebHostPolicy m_hosts;
    QPointer<WebAuthenticationSession> m_webSheet;
    QPointer<QDialog> m_pickerSheet;
};
