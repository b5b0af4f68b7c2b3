/*
 * Formats dates through ICU by turning a field skeleton into a language's own pattern and applying
 * it in the time zone of the value. When ICU reports a failure, the ISO form is returned instead
 * of an empty string.
 */
#include "l10n/date_formats.h"

#include "l10n/app_localizations_delegate.h"

#include <QTimeZone>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace zevrin {

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    // Both libraries use UTF-16, so the code units are copied without conversion; the length
    // counts units, not characters.
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    // The ICU buffer need not end in a null character, so its length has to be passed along.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace

QString DateFormats::format(const QDateTime &value, const QString &skeleton, const QString &languageCode)
{
    const icu::Locale locale(languageCode.toLatin1().constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return value.toString(Qt::ISODate);
    // The generator returns the closest pattern for the language, so field order and separators
    // can differ from the skeleton.
    const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status))
        return value.toString(Qt::ISODate);
    icu::SimpleDateFormat formatter(pattern, locale, status);
    if (U_FAILURE(status))
        return value.toString(Qt::ISODate);
    // The value's own zone decides the wall-clock fields, not whatever zone ICU was started with.
    const QByteArray zoneId = value.timeZone().id();
    // The formatter takes ownership of the new zone, so it must not be deleted here.
    formatter.adoptTimeZone(icu::TimeZone::createTimeZone(
        zoneId.isEmpty() ? icu::UnicodeString(u"Etc/UTC") : icu::UnicodeString::fromUTF8(zoneId.constData())));
    icu::UnicodeString out;
    // Both sides count milliseconds since 1970 UTC, so no scaling is needed: 0 with zone
    // Asia/Tokyo and skeleton "Hm" shows 09:00.
    formatter.format(static_cast<UDate>(value.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

void DateFormats::preload()
{
    for (const QString &code : AppLocalizationsDelegate::supportedLanguages()) {
        // A fresh status for each language matters, because ICU calls do nothing once the status
        // holds an error; one failure would otherwise stop the rest.
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(icu::Locale(code.toLatin1().constData()), status));
    }
}

} // namespace zevrin
