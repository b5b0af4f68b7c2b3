#pragma once

#include "base/error.h"

#include <QString>

#include <string>

namespace zevrin {

// A lunar date that the lunar year does not have: a leap month the year lacks, a month outside
// 1 to 12, a day below 1 or beyond the 29 or 30 days of that month.
class LunarDateError : public Error
{
public:
    explicit LunarDateError(const std::string &message) : Error(QString::fromStdString(message)) {}
};

} // namespace zevrin
