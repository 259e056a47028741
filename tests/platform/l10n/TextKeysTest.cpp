// Every text key the program's sources hand to the translation table has an
// English text: a key without one shows on screen as the dotted key itself.
//
// Keys reach the table in three ways, and each is checked:
//   - written in the call: L10n::text("..."), L10n::format("...", ...) and
//     qtTrId("..."), also inside a choice (`on ? "a.b" : "c.d"`);
//   - kept elsewhere and passed on (constants, tables of keys, a key handed
//     to an alert): any dotted literal in a namespace the table uses
//     ("alert.", "connection.", ...) is taken for a text key;
//   - built from a base and suffixes in the same file (base + ".title"): a
//     dotted literal that is not a key itself counts as a base when the
//     table has it with every suffix that file appends.
#include "L10n.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString kSourceDir = QStringLiteral(HV_SOURCE_DIR);

// The program's own source folders (tests, tools and build output aside).
const char* const kProductFolders[] = {"HarborlineVPN",  "platform",        "VelmNotificationCenter",
                                       "helpertool",     "PacketTunnelMac", "HarborlineVPNLauncher"};

// Dotted literals in a text namespace that are not texts.
const QSet<QString> kNotTexts = {
    QStringLiteral("user.verifiedEmail"), // a settings key
};

// A key as the table spells them: lower-case first, dotted words, and the
// " %@" of keys that carry arguments.
const QRegularExpression kKeyShape(QStringLiteral("^[a-z][A-Za-z0-9_-]*(\\.[A-Za-z0-9_-]+)*( %@)*$"));
const QRegularExpression kSuffixShape(QStringLiteral("^\\.[a-z][A-Za-z0-9_.-]*$"));

struct Literal {
    QString text;
    qsizetype at = 0; // offset in the code with its comments blanked
};

// A source file's string literals, and its text with comments blanked out
// (same length, so offsets agree).
struct Scanned {
    QString code;
    std::vector<Literal> literals;
};

Scanned scan(const QString& source) {
    Scanned out;
    out.code = source;
    const qsizetype n = source.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = source.at(i);
        const QChar next = i + 1 < n ? source.at(i + 1) : QChar();
        if (c == u'/' && next == u'/') {
            while (i < n && source.at(i) != u'\n')
                out.code[i++] = u' ';
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            for (; i < stop; ++i)
                if (source.at(i) != u'\n')
                    out.code[i] = u' ';
        } else if (c == u'R' && next == u'"' && (i == 0 || !source.at(i - 1).isLetterOrNumber())) {
            // A raw literal: R"delimiter( ... )delimiter".
            const qsizetype open = source.indexOf(u'(', i + 2);
            const QString closing = u')' + source.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = source.indexOf(closing, open);
            const qsizetype stop = end < 0 ? n : end + closing.size();
            out.literals.push_back({source.mid(open + 1, end - open - 1), i});
            i = stop;
        } else if (c == u'\'' && i > 0 && source.at(i - 1).isDigit()) {
            ++i; // a digit separator (30'000)
        } else if (c == u'"' || c == u'\'') {
            QString text;
            const qsizetype start = i++;
            while (i < n && source.at(i) != c && source.at(i) != u'\n') {
                if (source.at(i) == u'\\' && i + 1 < n)
                    text += source.at(i++);
                text += source.at(i++);
            }
            ++i;
            if (c == u'"')
                out.literals.push_back({text, start});
        } else {
            ++i;
        }
    }
    return out;
}

// The end of the call's argument list that opens at `open`, and where its
// first argument ends.
std::pair<qsizetype, qsizetype> arguments(const QString& code, qsizetype open) {
    int depth = 0;
    qsizetype firstEnd = -1;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'(' || c == u'{' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u'}' || c == u']') {
            if (--depth == 0)
                return {i, firstEnd < 0 ? i : firstEnd};
        } else if (c == u',' && depth == 1 && firstEnd < 0) {
            firstEnd = i;
        }
    }
    return {code.size(), firstEnd < 0 ? code.size() : firstEnd};
}

QSet<QString> tableKeys() {
    QFile file(kSourceDir + QStringLiteral("/platform/l10n/translations/harborlinevpn_en.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> keys;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("message"))
            keys.insert(xml.attributes().value(QStringLiteral("id")).toString());
    }
    return keys;
}

bool hasEnglishText(const QString& key) {
    const QString text = L10n::text(key);
    return !text.isEmpty() && text != key;
}

TEST(TextKeysTest, EveryKeyTheSourcesHandToTheTableHasAnEnglishText) {
    ASSERT_TRUE(L10n::install(QStringLiteral("en")));
    const QSet<QString> keys = tableKeys();
    ASSERT_GT(keys.size(), 100) << "the English table was not read";
    QSet<QString> namespaces;
    for (const QString& key : keys) {
        if (key.contains(u'.'))
            namespaces.insert(key.section(u'.', 0, 0));
    }

    const QRegularExpression call(QStringLiteral("\\b(L10n::text|L10n::format|qtTrId)\\s*\\("));
    QStringList missing;
    int files = 0;
    int directKeys = 0;
    int namespacedKeys = 0;
    for (const char* folder : kProductFolders) {
        QDirIterator it(kSourceDir + u'/' + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            const Scanned scanned = scan(QString::fromUtf8(file.readAll()));
            const QString where = path.mid(kSourceDir.size() + 1);
            ++files;
            const auto report = [&](const Literal& literal, const char* how) {
                const int line = int(scanned.code.left(literal.at).count(u'\n')) + 1;
                missing.append(QStringLiteral("%1:%2: \"%3\" (%4)").arg(where).arg(line).arg(literal.text,
                                                                                          QLatin1String(how)));
            };

            // Keys written in the call.
            QSet<qsizetype> checked;
            for (auto match = call.globalMatch(scanned.code); match.hasNext();) {
                const qsizetype open = match.next().capturedEnd() - 1;
                const auto [end, firstEnd] = arguments(scanned.code, open);
                for (const Literal& literal : scanned.literals) {
                    if (literal.at <= open || literal.at >= firstEnd || !kKeyShape.match(literal.text).hasMatch())
                        continue;
                    ++directKeys;
                    checked.insert(literal.at);
                    if (!hasEnglishText(literal.text))
                        report(literal, "passed to the table");
                }
            }

            // Keys kept elsewhere, whole or as a base with suffixes.
            QStringList suffixes;
            for (const Literal& literal : scanned.literals) {
                if (kSuffixShape.match(literal.text).hasMatch())
                    suffixes.append(literal.text);
            }
            for (const Literal& literal : scanned.literals) {
                const QString& text = literal.text;
                if (checked.contains(literal.at) || !text.contains(u'.') || !kKeyShape.match(text).hasMatch() ||
                    !namespaces.contains(text.section(u'.', 0, 0)) || kNotTexts.contains(text))
                    continue;
                ++namespacedKeys;
                if (hasEnglishText(text))
                    continue;
                const bool base = !suffixes.isEmpty() && std::all_of(suffixes.begin(), suffixes.end(),
                                                                     [&](const QString& suffix) {
                                                                         return hasEnglishText(text + suffix);
                                                                     });
                if (!base)
                    report(literal, "a text key kept in the code");
            }
        }
    }
    // The scan itself found what it looks for.
    EXPECT_GT(files, 100);
    EXPECT_GT(directKeys, 100);
    EXPECT_GT(namespacedKeys, 100);
    EXPECT_TRUE(missing.isEmpty()) << "keys with no English text in harborlinevpn_en.ts:\n"
                                   << missing.join(u'\n').toStdString();
}

// The scan reads what the compiler reads: comments are not code, and a key
// is found through the ways the code hands keys on.
TEST(TextKeysTest, TheScanSkipsCommentsAndReadsEveryLiteral) {
    const Scanned scanned = scan(QStringLiteral("// L10n::text(\"in.a.comment\")\n"
                                                "/* \"in.a.block\" */ auto a = L10n::text(on ? \"a.b\" : \"c.d\");\n"
                                                "auto b = L10n::format(\"x.y %@\", {QStringLiteral(\"arg.one\")});\n"
                                                "char q = '\"'; int n = 30'000; auto r = R\"(raw.key)\";"));
    QStringList texts;
    for (const Literal& literal : scanned.literals)
        texts.append(literal.text);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("a.b"), QStringLiteral("c.d"), QStringLiteral("x.y %@"),
                                  QStringLiteral("arg.one"), QStringLiteral("raw.key")}));
    EXPECT_FALSE(scanned.code.contains(QStringLiteral("in.a.")));
    const qsizetype open = scanned.code.indexOf(QStringLiteral("format(")) + 6;
    const auto [end, firstEnd] = arguments(scanned.code, open);
    EXPECT_EQ(scanned.code.mid(open + 1, firstEnd - open - 1), QStringLiteral("\"x.y %@\""));
    EXPECT_EQ(scanned.code.at(end), u')');
}

} // namespace
