#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace zevrin {

enum class SegmentType
{
    base,
    digits,
    special,
    site
};
enum class DigitMode
{
    yyyy,
    yy,
    mm,
    mmyy,
    fixed
};
enum class CasePos
{
    none,
    front,
    middle,
    end
};

struct RuleSegmentChanges
{
    std::optional<int> siteLen{};
    std::optional<bool> siteUpper{};
    std::optional<DigitMode> digitMode{};
    std::optional<QString> fixedDigits{};
    std::optional<QString> symbol{};
};

struct RuleSegment
{
    SegmentType type = SegmentType::base;
    int siteLen = 1;
    bool siteUpper = false;
    DigitMode digitMode = DigitMode::yy;
    QString fixedDigits{};
    QString symbol = QStringLiteral("@");

    [[nodiscard]] RuleSegment copyWith(const RuleSegmentChanges &changes) const;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] static RuleSegment fromJson(const nlohmann::ordered_json &json);

    friend bool operator==(const RuleSegment &, const RuleSegment &) = default;
};

// The user's recipe for suggested passwords. A rule constructed without segments has the four
// default ones; a rule read from JSON without "segments" has none.
struct PasswordRule
{
    QList<RuleSegment> segments = defaultSegments();
    QString base{};
    bool storeBase = true;
    CasePos upperPos = CasePos::none;
    int minLength = 8;
    bool enforceMix = true;

    // base, digits, special, site, each with the segment defaults.
    [[nodiscard]] static QList<RuleSegment> defaultSegments();
    // Segments exist and the base word is known (or deliberately not stored).
    [[nodiscard]] bool isDefined() const;

    // "base" is written as "" when storeBase is false, so the base word never reaches storage.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] static PasswordRule fromJson(const nlohmann::ordered_json &json);

    friend bool operator==(const PasswordRule &, const PasswordRule &) = default;
};

} // namespace zevrin
