/*
 * Looks a label up by language, calendar and day, and computes it on the first request for that
 * key.
 */
#include "state/lunar_label_cache.h"

namespace zevrin {

QString LunarLabelCache::label(QDate day, const QString &languageCode, const QString &leapPrefix)
{
    // 10 February 2024 gives 20240210. leapPrefix is not in the key, so it has to depend on the
    // language alone.
    const int dayKey = day.year() * 10000 + day.month() * 100 + day.day();
    const QString key =
        QStringLiteral("%1/%2/%3").arg(languageCode).arg(static_cast<int>(LunarUtil::calendar())).arg(dayKey);
    auto found = m_labels.constFind(key);
    if (found == m_labels.constEnd())
        found = m_labels.insert(key, LunarUtil::lunarCellLabel(day, leapPrefix));
    return *found;
}

} // namespace zevrin
