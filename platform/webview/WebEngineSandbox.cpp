#include "WebEngineSandbox.h"

#include <QCoreApplication>

#include <unistd.h>

namespace {

// The engine's flags variable split into arguments: at spaces, except
// within double quotes, which are dropped.
QStringList splitFlags(const QString& flags) {
    QStringList arguments;
    QString argument;
    bool quoted = false;
    bool open = false;
    for (const QChar c : flags) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            open = true;
        } else if (c == QLatin1Char(' ') && !quoted) {
            if (open)
                arguments.append(argument);
            argument.clear();
            open = false;
        } else {
            argument += c;
            open = true;
        }
    }
    if (!argument.isEmpty())
        arguments.append(argument);
    return arguments;
}

// The arguments the engine reads its switches from, without the program's name.
QStringList engineArguments(const WebEngineSandbox::Process& process) {
    const QString flags = QString::fromLatin1(WebEngineSandbox::FlagsVariable);
    if (process.environment.contains(flags))
        return splitFlags(process.environment.value(flags));
    const QStringList& arguments = process.arguments;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--webEngineArgs"))
            return arguments.mid(i + 1);
    }
    return {};
}

bool isNoSandbox(const QString& argument) {
    QStringView name(argument);
    if (name.startsWith(QLatin1String("--")))
        name = name.mid(2);
    else if (name.startsWith(QLatin1Char('-')))
        name = name.mid(1);
    else
        return false;
    const qsizetype value = name.indexOf(QLatin1Char('='));
    return (value < 0 ? name : name.left(value)) == QLatin1String("no-sandbox");
}

bool sandboxSwitchedOff(const WebEngineSandbox::Process& process) {
    if (process.environment.contains(QString::fromLatin1(WebEngineSandbox::DisableVariable)))
        return true;
    for (const QString& argument : engineArguments(process)) {
        if (argument == QLatin1String("--"))
            return false;
        if (isNoSandbox(argument))
            return true;
    }
    return false;
}

} // namespace

bool WebEngineSandbox::stopsEngine(const Process& process) {
    const bool privileged = !process.userId || *process.userId == 0;
    return privileged && !sandboxSwitchedOff(process);
}

WebEngineSandbox::Process WebEngineSandbox::current() {
    Process process;
    uid_t realUser = 0, effectiveUser = 0, savedUser = 0;
    gid_t realGroup = 0, effectiveGroup = 0, savedGroup = 0;
    if (getresuid(&realUser, &effectiveUser, &savedUser) == 0 &&
        getresgid(&realGroup, &effectiveGroup, &savedGroup) == 0 && realUser == effectiveUser &&
        realUser == savedUser && realGroup == effectiveGroup && realGroup == savedGroup)
        process.userId = realUser;
    process.environment = QProcessEnvironment::systemEnvironment();
    process.arguments = QCoreApplication::arguments();
    return process;
}
