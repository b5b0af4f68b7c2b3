#pragma once

#include <QDateTime>
#include <QString>

namespace zevrin {

// Dates and times written the way the interface language writes them, from ICU skeletons:
// "yMd" (numeric date), "yMMMMEEEEd" (long date with weekday), "MMMd", "Hm" (24-hour time).
// The skeleton says which fields to show; ICU picks their order and separators per language.
class DateFormats
{
public:
    [[nodiscard]] static QString format(const QDateTime &value, const QString &skeleton, const QString &languageCode);

    // Loads the ICU data of every interface language once, so the first formatted date on a
    // screen does not pay for it.
    static void preload();
};

} // namespace zevrin
