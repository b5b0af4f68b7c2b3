/*
 * Builds the error texts of the strict JSON reading and parses its timestamps.
 */
#include "data/models/json_object_reader.h"

#include "data/models/timestamp_text.h"

namespace zevrin {

void throwJsonFieldError(std::string_view record, std::string_view key, std::string_view problem)
{
    std::string message;
    message.reserve(record.size() + key.size() + problem.size() + 8);
    // Gives, for example, entry: "title" is missing.
    message.append(record).append(": \"").append(key).append("\" ").append(problem);
    throw FormatError(message);
}

// Each enclosing level catches, prefixes and throws again, so the path grows outward: entry
// "attachments"[2] > attachment: "id" is missing. The index counts from zero.
void rethrowJsonNested(const FormatError &error, std::string_view record, std::string_view key,
                       std::optional<size_t> index)
{
    std::string message;
    message.append(record).append(" \"").append(key).append("\"");
    if (index)
        message.append("[").append(std::to_string(*index)).append("]");
    message.append(" > ").append(error.what());
    throw FormatError(message);
}

Timestamp parseJsonTimestamp(std::string_view text, std::string_view record, std::string_view key)
{
    const std::optional<Timestamp> timestamp = parseTimestampText(text);
    if (!timestamp) {
        // Enough of the text to recognise it, without echoing a whole hostile value.
        const std::string shown(text.substr(0, 40));
        // Does not return, so the dereference below is reached only with a parsed value.
        throwJsonFieldError(record, key, "is not an ISO 8601 date-time: \"" + shown + "\"");
    }
    return *timestamp;
}

} // namespace zevrin
