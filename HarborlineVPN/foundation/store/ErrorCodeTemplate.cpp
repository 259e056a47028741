#include "ErrorCodeTemplate.h"

namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The length of the integer placeholder that starts at text[start] (a '%'),
// or 0 when none does.
qsizetype placeholderLength(const QString& text, qsizetype start) {
    const qsizetype size = text.size();
    qsizetype i = start + 1;
    // Argument position "N$".
    qsizetype digitsEnd = i;
    while (digitsEnd < size && isDigit(text[digitsEnd])) {
        ++digitsEnd;
    }
    if (digitsEnd > i && digitsEnd < size && text[digitsEnd] == QLatin1Char('$')) {
        i = digitsEnd + 1;
    }
    while (i < size && QStringView(u"-+ #0'").contains(text[i])) {
        ++i;
    }
    while (i < size && isDigit(text[i])) {
        ++i;
    }
    for (const char* modifier : {"hh", "ll", "h", "l", "q", "j", "z", "t"}) {
        if (QStringView(text).sliced(i).startsWith(QLatin1String(modifier))) {
            i += qsizetype(qstrlen(modifier));
            break;
        }
    }
    if (i < size && QStringView(u"diu").contains(text[i])) {
        return i + 1 - start;
    }
    return 0;
}

} // namespace

QString ErrorCodeTemplate::fill(const QString& text, qint64 code) {
    const QString codeText = QString::number(code);
    QString result;
    result.reserve(text.size() + codeText.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != QLatin1Char('%')) {
            result += c;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('%')) {
            result += QLatin1Char('%');
            i += 2;
            continue;
        }
        if (const qsizetype length = placeholderLength(text, i)) {
            result += codeText;
            i += length;
            continue;
        }
        result += c;
        ++i;
    }
    return result;
}
