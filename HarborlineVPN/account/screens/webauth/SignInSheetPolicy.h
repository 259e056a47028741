#pragma once

#include "WebHostPolicy.h"
#include "WebView.h"

#include <QString>
#include <QUrl>

// Which navigations the sign-in sheet lets load. The sheet has no address
// bar; the line over the page names the host of each page it shows:
// - https pages of the service's own hosts, as every web view of the
//   application;
// - an https page of another host only when the sheet is taken there by a
//   redirect (the sign-in service handing over to an outside identity
//   provider) or by a form the shown page sends (a provider posting its
//   answer); once such a page is shown, what that page does on its own host
//   (its links, forms, frames, reloads) stays in the sheet;
// - a link the user clicks to any other site goes to the user's browser;
// - anything else (plain http, file:, data:, frames of other hosts, an
//   address of another host that the application itself asks for) is
//   refused.
// Identity providers hop across domains of their own, so the sheet follows
// redirects and form posts to any https host. The risk this leaves: a
// foreign page, once shown, can chain the sheet to any https host (its
// script's navigation arrives as a redirect). The profile is off the
// record, so nothing of it outlives the sheet.
//
// A page's host is compared as it goes on the wire, exactly.
// Qt Core only: the verdict is a function of the navigation and of the
// address of the page the sheet shows.
class SignInSheetPolicy {
public:
    enum class Verdict { Allow, OpenInBrowser, Refuse };

    explicit SignInSheetPolicy(WebHostPolicy serviceHosts = WebHostPolicy());

    // `shownPage`: the address of the page the sheet shows; empty while it
    // shows none (or a page of its own, such as the error text).
    Verdict verdict(const WebView::Navigation& navigation, const QUrl& shownPage) const;
    // The verdict carried out: a link for the browser is handed to it, and
    // the web view hears Allow or Cancel.
    WebView::Policy decide(const WebView::Navigation& navigation, const QUrl& shownPage) const;

    // What the sheet's host line says for a page: its host (an IPv6 address
    // in brackets), with the port when it is not 443; empty for an address
    // without a host.
    static QString hostLine(const QUrl& page);

private:
    WebHostPolicy m_service;
};
