#include "L10n.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

#include <memory>
#include <mutex>

Q_LOGGING_CATEGORY(lcL10n, "hv.l10n", QtInfoMsg)

namespace L10n {

namespace {

const QString kFolder = QStringLiteral(":/i18n");
const QString kPrefix = QStringLiteral("harborlinevpn_");
const QString kSuffix = QStringLiteral(".qm");
const QString kEnglish = QStringLiteral("en");

struct Tables {
    std::mutex mutex;
    bool loaded = false;
    std::unique_ptr<QTranslator> english;
    std::unique_ptr<QTranslator> chosen; // null when English is the language
};

Tables& tables() {
    static Tables instance;
    return instance;
}

std::unique_ptr<QTranslator> loadTable(const QString& language) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(kFolder + QLatin1Char('/') + kPrefix + language + kSuffix))
        return nullptr;
    return translator;
}

// The first table found for the languages the system prefers ("de-CH" tries
// "de_CH", then "de").
QString systemLanguage(const QStringList& available) {
    for (const QString& preferred : QLocale::system().uiLanguages()) {
        QString name = preferred;
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (available.contains(name))
            return name;
        const QString base = name.section(QLatin1Char('_'), 0, 0);
        if (available.contains(base))
            return base;
    }
    return kEnglish;
}

// Loads the tables under the lock; true when `language` has one.
bool loadLocked(Tables& t, const QString& language) {
    const QStringList available = availableLanguages();
    const QString wanted = language.isEmpty() ? systemLanguage(available) : language;
    if (!t.english)
        t.english = loadTable(kEnglish);
    if (!t.english)
        qCWarning(lcL10n) << "the English table is missing; texts show their keys";
    t.chosen.reset();
    bool found = wanted == kEnglish && t.english;
    if (wanted != kEnglish) {
        t.chosen = loadTable(wanted);
        found = t.chosen != nullptr;
        if (!found)
            qCInfo(lcL10n) << "no table for" << wanted << "- using English";
    }
    t.loaded = true;
    return found;
}

QString lookup(const QString& key) {
    Tables& t = tables();
    std::lock_guard lock(t.mutex);
    if (!t.loaded)
        loadLocked(t, {});
    const QByteArray id = key.toUtf8();
    for (const QTranslator* table : {t.chosen.get(), t.english.get()}) {
        if (!table)
            continue;
        const QString found = table->translate(nullptr, id.constData());
        if (!found.isEmpty())
            return found;
    }
    return key;
}

} // namespace

QString text(const char* key) {
    return lookup(QString::fromUtf8(key));
}

QString text(const QString& key) {
    return lookup(key);
}

QString format(const char* key, const QStringList& args) {
    const QString pattern = text(key);
    QString out;
    out.reserve(pattern.size());
    qsizetype next = 0; // the argument "%@" takes
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('%') || i + 1 >= pattern.size()) {
            out.append(c);
            continue;
        }
        const QChar marker = pattern.at(i + 1);
        if (marker == QLatin1Char('@') && next < args.size()) {
            out.append(args.at(next++));
            ++i;
            continue;
        }
        // "%1".."%99": two digits when that names an argument, else one.
        if (marker.isDigit()) {
            const int first = marker.digitValue();
            const bool twoDigits = i + 2 < pattern.size() && pattern.at(i + 2).isDigit();
            const int both = twoDigits ? first * 10 + pattern.at(i + 2).digitValue() : 0;
            if (twoDigits && both >= 1 && both <= args.size()) {
                out.append(args.at(both - 1));
                i += 2;
                continue;
            }
            if (first >= 1 && first <= args.size()) {
                out.append(args.at(first - 1));
                ++i;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

bool install(const QString& language) {
    Tables& t = tables();
    std::lock_guard lock(t.mutex);
    auto* app = QCoreApplication::instance();
    if (app) {
        if (t.chosen)
            QCoreApplication::removeTranslator(t.chosen.get());
        if (t.english)
            QCoreApplication::removeTranslator(t.english.get());
    }
    const bool found = loadLocked(t, language);
    if (app) {
        // The last one installed is asked first.
        if (t.english)
            QCoreApplication::installTranslator(t.english.get());
        if (t.chosen)
            QCoreApplication::installTranslator(t.chosen.get());
    }
    return found;
}

QStringList availableLanguages() {
    QStringList languages;
    const QStringList files =
        QDir(kFolder).entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        languages.append(file.mid(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size()));
    return languages;
}

} // namespace L10n
