/*
 * Looks up a language's date pattern through ICU, then fills in the numbers by walking that
 * pattern run by run. No date object is built, so day and month are printed unchecked: the pattern
 * d.M.y with 2024, 2, 30 gives 30.2.2024.
 */
#include "features/notes/numeric_date.h"

#include <QHash>

#include <unicode/dtptngen.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace zevrin {

QString NumericDate::pattern(const QString &languageCode)
{
    static QHash<QString, QString> cache;
    const auto found = cache.constFind(languageCode);
    if (found != cache.constEnd())
        return *found;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(languageCode.toLatin1().constData());
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    // Stands when ICU reports a failure, and is cached like a real result: 2024, 3, 5 then reads
    // 2024-03-05.
    QString result = u"y-MM-dd"_s;
    if (U_SUCCESS(status)) {
        const icu::UnicodeString best = generator->getBestPattern(icu::UnicodeString(u"yMd"), status);
        // The buffer need not end in a null, so the length is passed along.
        if (U_SUCCESS(status))
            result = QString(reinterpret_cast<const QChar *>(best.getBuffer()), best.length());
    }
    cache.insert(languageCode, result);
    return result;
}

QString NumericDate::format(int year, int month, int day, const QString &languageCode)
{
    const QString p = pattern(languageCode);
    QString out;
    out.reserve(p.size() + 8);
    qsizetype i = 0;
    while (i < p.size()) {
        const QChar c = p.at(i);
        if (c == u'\'') {
            // Quoted literal; '' is a quote mark.
            qsizetype j = i + 1;
            if (j < p.size() && p.at(j) == u'\'') {
                out += u'\'';
                i = j + 1;
                continue;
            }
            while (j < p.size() && p.at(j) != u'\'')
                out += p.at(j++);
            i = j + 1;
            continue;
        }
        // Equal letters in a row form one field, whose length picks the padding: month 3 is 3 for
        // M and 03 for MM.
        qsizetype run = 1;
        while (i + run < p.size() && p.at(i + run) == c)
            ++run;
        if (c == u'y') {
            // Two letters mean a two-digit year: 2024 gives 24, and the added 100 keeps a negative
            // year in range, so -5 gives 95.
            out += run == 2 ? u"%1"_s.arg(((year % 100) + 100) % 100, 2, 10, QLatin1Char('0')) : QString::number(year);
        } else if (c == u'M' || c == u'L') {
            out += run >= 2 ? u"%1"_s.arg(month, 2, 10, QLatin1Char('0')) : QString::number(month);
        } else if (c == u'd') {
            out += run >= 2 ? u"%1"_s.arg(day, 2, 10, QLatin1Char('0')) : QString::number(day);
        } else {
            out += QString(run, c);
        }
        i += run;
    }
    return out;
}

} // namespace zevrin
