#pragma once

#include "core/util/lunar_util.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace zevrin {

// The small lunar labels of the schedule calendar, worked out once per day. The key holds the
// interface language and the lunar calendar as well as the day, so a label made with one
// language's leap mark or one country's calendar is never shown after a switch to another.
class LunarLabelCache
{
public:
    [[nodiscard]] QString label(QDate day, const QString &languageCode, const QString &leapPrefix);
    [[nodiscard]] qsizetype size() const { return m_labels.size(); }

private:
    QHash<QString, QString> m_labels;
};

} // namespace zevrin
