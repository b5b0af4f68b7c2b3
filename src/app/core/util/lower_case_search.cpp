/*
 * Searches text as if lower-cased, without a copy, by looking up each UTF-16 unit in a table made
 * on first use. This holds only while lower-casing keeps every offset, so lowerCaseContains checks
 * the text first and otherwise falls back to a real copy. Direct callers of lowerCaseIndexOf must
 * make that check themselves.
 */
#include "core/util/lower_case_search.h"

#include <QString>

#include <array>
#include <memory>

namespace zevrin {

namespace {

constexpr char16_t kDottedCapitalI = 0x0130; // lower-cases to two units: "i" and U+0307

using LowerTable = std::array<char16_t, 0x10000>;

// The lower-case form of every UTF-16 unit, as QString::toLower gives it for a unit that stands
// alone. Built once; 128 KiB.
const LowerTable &lowerTable()
{
    static const std::unique_ptr<const LowerTable> table = [] {
        auto made = std::make_unique<LowerTable>();
        // The counter is wider than 16 bits because a char16_t would wrap from 0xFFFF to 0 and
        // never end the loop.
        for (char32_t unit = 0; unit < 0x10000; ++unit)
            (*made)[unit] = static_cast<char16_t>(QChar::toLower(unit));
        return std::unique_ptr<const LowerTable>(std::move(made));
    }();
    return *table;
}

} // namespace

bool lowerCasesUnitByUnit(QStringView text)
{
    for (const QChar c : text) {
        if (c.isSurrogate() || c.unicode() == kDottedCapitalI)
            return false;
    }
    return true;
}

qsizetype lowerCaseIndexOf(QStringView text, QStringView lowerNeedle, qsizetype from)
{
    const qsizetype n = text.size();
    const qsizetype m = lowerNeedle.size();
    if (from < 0)
        from = 0;
    if (m == 0)
        return from <= n ? from : -1;
    if (m > n)
        return -1;

    const LowerTable &lower = lowerTable();
    const char16_t *units = text.utf16();
    const char16_t *needle = lowerNeedle.utf16();
    const char16_t first = needle[0];
    // The last offset where the needle still fits: 5 units and a needle of 2 give 3, so i + j
    // stays inside the text.
    const qsizetype lastStart = n - m;
    for (qsizetype i = from; i <= lastStart; ++i) {
        if (lower[units[i]] != first)
            continue;
        qsizetype j = 1;
        while (j < m && lower[units[i + j]] == needle[j])
            ++j;
        if (j == m)
            return i;
    }
    return -1;
}

bool lowerCaseContains(QStringView text, QStringView lowerNeedle)
{
    if (!lowerCasesUnitByUnit(text))
        return text.toString().toLower().contains(lowerNeedle);
    return lowerCaseIndexOf(text, lowerNeedle) >= 0;
}

} // namespace zevrin
