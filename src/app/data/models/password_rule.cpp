/*
 * Edits, checks and serialises password rules, each a list of segments plus settings for the whole
 * rule. Segment order is kept on writing, and reading is left to VaultRecordReader, so the keys
 * and enum names written here must stay in step with it.
 */
#include "data/models/password_rule.h"

#include "data/models/enum_names.h"
#include "data/models/tree_json_source.h"
#include "data/models/utf8_text.h"
#include "data/models/vault_record_reader.h"

namespace zevrin {

RuleSegment RuleSegment::copyWith(const RuleSegmentChanges &changes) const
{
    // The copy keeps the segment's type, which RuleSegmentChanges has no field for.
    RuleSegment result = *this;
    result.siteLen = changes.siteLen.value_or(siteLen);
    result.siteUpper = changes.siteUpper.value_or(siteUpper);
    result.digitMode = changes.digitMode.value_or(digitMode);
    result.fixedDigits = changes.fixedDigits.value_or(fixedDigits);
    result.symbol = changes.symbol.value_or(symbol);
    return result;
}

nlohmann::ordered_json RuleSegment::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["type"] = enumName(type);
    json["siteLen"] = siteLen;
    json["siteUpper"] = siteUpper;
    json["digitMode"] = enumName(digitMode);
    json["fixedDigits"] = toUtf8String(fixedDigits);
    json["symbol"] = toUtf8String(symbol);
    return json;
}

RuleSegment RuleSegment::fromJson(const nlohmann::ordered_json &json)
{
    return VaultRecordReader<TreeJsonSource>::ruleSegment(&json);
}

QList<RuleSegment> PasswordRule::defaultSegments()
{
    QList<RuleSegment> segments;
    // Only the type is set; the other values come from the member initialisers in RuleSegment, so
    // changing those also changes the default rule.
    for (const SegmentType type : {SegmentType::base, SegmentType::digits, SegmentType::special, SegmentType::site}) {
        RuleSegment segment;
        segment.type = type;
        segments.append(segment);
    }
    return segments;
}

bool PasswordRule::isDefined() const
{
    // An empty base is accepted only when it is deliberately not stored: with segments present, an
    // empty base gives false if storeBase is true and true if it is false.
    return !segments.isEmpty() && (!base.isEmpty() || !storeBase);
}

nlohmann::ordered_json PasswordRule::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (const RuleSegment &segment : segments)
        parts.push_back(segment.toJson());
    json["segments"] = std::move(parts);
    json["base"] = storeBase ? toUtf8String(base) : std::string();
    json["storeBase"] = storeBase;
    json["upperPos"] = enumName(upperPos);
    json["minLength"] = minLength;
    json["enforceMix"] = enforceMix;
    return json;
}

PasswordRule PasswordRule::fromJson(const nlohmann::ordered_json &json)
{
    return VaultRecordReader<TreeJsonSource>::passwordRule(&json);
}

} // namespace zevrin
