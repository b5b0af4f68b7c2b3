#pragma once

#include <QString>

namespace zevrin {

// The short numeric date of an interface language ("yMd": year, month and day in the language's
// order and separators). The language's pattern is looked up once and then applied by hand, so a
// list can date thousands of cards cheaply, and a stored day that no calendar has (30 February,
// a lunar day 30) is still shown as the numbers it holds.
class NumericDate
{
public:
    [[nodiscard]] static QString format(int year, int month, int day, const QString &languageCode);
    // The ICU pattern used for the language (for tests).
    [[nodiscard]] static QString pattern(const QString &languageCode);
};

} // namespace zevrin
