#pragma once

#include <QString>

// The folder an application shares with its extensions (its "app group"):
// <root>/<group id>, private to the user (mode 0700). The default root is
// $HARBORLINEVPN_HOME/app-groups when that is set, else
// <XDG data home>/HarborlineVPN/app-groups.
namespace KeelAppGroup {

// True for an id that is safe as one folder name: letters, digits, '.', '_'
// and '-', not starting with '.'.
bool isValidId(const QString& groupId);

QString defaultRoot();

// The folder, created when missing; empty (logged) for an invalid id or a
// folder that cannot be made private.
QString folder(const QString& groupId, const QString& root = {});

} // namespace KeelAppGroup
