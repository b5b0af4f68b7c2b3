#pragma once

#include "data/models/attachment.h"
#include "data/models/event_date.h"
#include "data/models/password_rule.h"

#include <array>
#include <optional>
#include <string_view>

namespace zevrin {

// The stored names of every enumeration of the vault records, in declaration order. A stored name is
// the bare value name ("birthday"), and reading accepts nothing else.
template <typename Enum> struct EnumNames;

template <> struct EnumNames<AttachmentKind>
{
    static constexpr std::array<std::string_view, 2> names{"image", "file"};
};
template <> struct EnumNames<EventKind>
{
    static constexpr std::array<std::string_view, 3> names{"birthday", "anniversary", "expiry"};
};
template <> struct EnumNames<CalendarType>
{
    static constexpr std::array<std::string_view, 2> names{"solar", "lunar"};
};
template <> struct EnumNames<PreAlarm>
{
    static constexpr std::array<std::string_view, 3> names{"oneMonth", "oneWeek", "oneDay"};
};
template <> struct EnumNames<SegmentType>
{
    static constexpr std::array<std::string_view, 4> names{"base", "digits", "special", "site"};
};
template <> struct EnumNames<DigitMode>
{
    static constexpr std::array<std::string_view, 5> names{"yyyy", "yy", "mm", "mmyy", "fixed"};
};
template <> struct EnumNames<CasePos>
{
    static constexpr std::array<std::string_view, 4> names{"none", "front", "middle", "end"};
};

template <typename Enum> [[nodiscard]] constexpr std::string_view enumName(Enum value)
{
    return EnumNames<Enum>::names.at(static_cast<size_t>(value));
}

// The value with exactly this name, or none.
template <typename Enum> [[nodiscard]] constexpr std::optional<Enum> enumFromName(std::string_view name)
{
    const auto &names = EnumNames<Enum>::names;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<Enum>(i);
    }
    return std::nullopt;
}

} // namespace zevrin
