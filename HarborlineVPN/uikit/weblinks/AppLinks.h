#pragma once

#include <QUrl>

// The application's web links with its query items, formed from the
// running build (its version), the current appearance and the stored
// interface language. Call just before a link is opened or loaded.
QUrl appendingAppQueryItems(const QUrl& url);

// Lets the foundation's stores decorate the links they build (their
// AppQueryItems hook) with appendingAppQueryItems(). The application shell
// calls it once at start-up.
void installAppQueryItems();
