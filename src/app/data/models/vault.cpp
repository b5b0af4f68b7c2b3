#include "data/models/vault.h"

#include "data/models/simd_json_source.h"
#include "data/models/tree_json_source.h"
#include "data/models/vault_buffer_reader.h"
#include "data/models/vault_json_writer.h"
#include "data/models/vault_record_reader.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace zevrin {

namespace {

// Clears every text of a parsed tree before it is freed: the strings hold the decrypted vault.
// (Keys are the record's field names.)
void clearTexts(nlohmann::ordered_json &json)
{
    if (json.is_string()) {
        auto &text = json.get_ref<std::string &>();
        OPENSSL_cleanse(text.data(), text.size());
    } else if (json.is_structured()) {
        for (auto &child : json)
            clearTexts(child);
    }
}

// The input and the parsed document of simdjson, cleared when they go. The parser copies every
// text of the document into its string buffer, and without room for its padding after the input
// it would also copy the whole input: both would stay in freed memory after the vault is closed.
class ClearedSimdJson
{
public:
    explicit ClearedSimdJson(QByteArrayView utf8)
        : m_size(size_t(utf8.size())), m_copy(new char[m_size + simdjson::SIMDJSON_PADDING]), m_input(m_copy.get())
    {
        std::memcpy(m_copy.get(), utf8.data(), m_size);
        std::memset(m_copy.get() + m_size, 0, simdjson::SIMDJSON_PADDING);
    }
    // Reads `utf8` where it lies: the caller keeps it (and clears it) and guarantees that
    // SIMDJSON_PADDING readable bytes follow it.
    struct InPlace
    {
    };
    ClearedSimdJson(QByteArrayView utf8, InPlace) : m_size(size_t(utf8.size())), m_input(utf8.data()) {}
    ~ClearedSimdJson()
    {
        if (m_copy)
            OPENSSL_cleanse(m_copy.get(), m_size);
        if (m_document.string_buf && m_document.capacity() > 0)
            OPENSSL_cleanse(m_document.string_buf.get(), writtenStringBytes());
    }
    ClearedSimdJson(const ClearedSimdJson &) = delete;
    ClearedSimdJson &operator=(const ClearedSimdJson &) = delete;

    [[nodiscard]] simdjson::simdjson_result<simdjson::dom::element> parse()
    {
        auto result = m_parser.parse_into_document(m_document, m_input, m_size, false);
        m_parsed = result.error() == simdjson::SUCCESS;
        return result;
    }

private:
    // How much of the string buffer holds texts. The buffer is sized for the worst case and mostly
    // left unwritten; clearing only the written part leaves the rest of its pages untouched (they
    // are never backed by memory when the buffer comes from fresh pages). The parser appends each
    // text (key or value) as a 4-byte length, the bytes and a NUL, in document order, so the last
    // text on the tape ends the written part, except that the parser copies texts in blocks of up
    // to SIMDJSON_PADDING bytes and leaves what followed the last one in its block. After a failed
    // parse the tape is incomplete, and the whole buffer is cleared.
    [[nodiscard]] size_t writtenStringBytes() const
    {
        // The buffer's size and the tape's layout, as simdjson 3 has them.
        static_assert(simdjson::SIMDJSON_VERSION_MAJOR == 3, "check simdjson's string buffer and tape");
        const size_t capacity = m_document.capacity();
        const size_t bufferSize = SIMDJSON_ROUNDUP_N(5 * capacity / 3 + simdjson::SIMDJSON_PADDING, 64);
        if (!m_parsed || !m_document.tape)
            return bufferSize;
        constexpr std::uint64_t kPayload = simdjson::internal::JSON_VALUE_MASK;
        const std::uint64_t *tape = m_document.tape.get();
        // The root word at 0 holds the index of the closing root word.
        const size_t end = size_t(tape[0] & kPayload);
        size_t written = 0;
        for (size_t index = 1; index < end;) {
            const auto type = static_cast<simdjson::internal::tape_type>(tape[index] >> 56);
            if (type == simdjson::internal::tape_type::STRING) {
                const size_t offset = size_t(tape[index] & kPayload);
                std::uint32_t length = 0;
                std::memcpy(&length, m_document.string_buf.get() + offset, sizeof length);
                written = offset + sizeof length + length + 1;
            }
            // A number keeps its value in the word after it.
            const bool number = type == simdjson::internal::tape_type::INT64 ||
                                type == simdjson::internal::tape_type::UINT64 ||
                                type == simdjson::internal::tape_type::DOUBLE;
            index += number ? 2 : 1;
        }
        return std::min(written + simdjson::SIMDJSON_PADDING, bufferSize);
    }

    size_t m_size;
    std::unique_ptr<char[]> m_copy;
    const char *m_input;
    simdjson::dom::document m_document;
    simdjson::dom::parser m_parser;
    bool m_parsed = false;
};

template <typename Record> nlohmann::ordered_json arrayOf(const QList<Record> &records)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    array.get_ref<nlohmann::ordered_json::array_t &>().reserve(size_t(records.size()));
    for (const Record &record : records)
        array.push_back(record.toJson());
    return array;
}

Vault fromJsonTree(QByteArrayView utf8)
{
    // This parser takes a NUL byte for the end of the input and would accept "{}\0anything"; no
    // JSON text holds a raw NUL.
    if (utf8.contains('\0'))
        throw FormatError("vault document is not valid JSON: it holds a NUL byte");
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(utf8.begin(), utf8.end());
    } catch (const nlohmann::ordered_json::exception &error) {
        throw FormatError(std::string("vault document is not valid JSON: ") + error.what());
    }
    struct Clearer
    {
        nlohmann::ordered_json &json;
        ~Clearer() { clearTexts(json); }
    } clearer{json};
    return Vault::fromJson(json);
}

// The parser checks the whole input: ill-formed UTF-8 (overlong forms, surrogates, stray
// continuation bytes), unescaped control characters, unpaired \u surrogate escapes and anything
// after the document are errors, so every text handed on is valid UTF-8.
Vault readVaultDocument(ClearedSimdJson &parsed, QByteArrayView utf8)
{
    simdjson::dom::element document;
    const simdjson::error_code error = parsed.parse().get(document);
    switch (error) {
    case simdjson::SUCCESS:
        return VaultRecordReader<SimdJsonSource>::vault(document);
    case simdjson::NUMBER_ERROR:
    case simdjson::NUMBER_OUT_OF_RANGE:
    case simdjson::DEPTH_ERROR:
    case simdjson::CAPACITY:
        // Valid JSON that this parser does not take: an integer beyond 64 bits or a number beyond
        // double range (which can sit under a key this version does not know), or nesting deeper
        // than it tracks. The tree parser takes those; it also gives the message for a malformed number.
        return fromJsonTree(utf8);
    default:
        throw FormatError(std::string("vault document is not valid JSON: ") + simdjson::error_message(error));
    }
}

} // namespace

nlohmann::ordered_json Vault::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["schemaVersion"] = kSchemaVersion;
    json["passwords"] = arrayOf(passwords);
    json["archives"] = arrayOf(archives);
    json["categories"] = arrayOf(categories);
    json["passwordRule"] = passwordRule ? passwordRule->toJson() : nlohmann::ordered_json(nullptr);
    return json;
}

Vault Vault::fromJson(const nlohmann::ordered_json &json)
{
    return VaultRecordReader<TreeJsonSource>::vault(&json);
}

QByteArray Vault::toJsonBytes() const
{
    return writeVaultJson(*this);
}

Vault Vault::fromJsonBytes(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        throw FormatError("vault document is not valid JSON: it is empty");
    ClearedSimdJson parsed(utf8);
    return readVaultDocument(parsed, utf8);
}

Vault vaultFromJsonBuffer(const QByteArray &utf8)
{
    if (utf8.isEmpty())
        throw FormatError("vault document is not valid JSON: it is empty");
    if (utf8.capacity() - utf8.size() < qsizetype(simdjson::SIMDJSON_PADDING))
        return Vault::fromJsonBytes(utf8);
    ClearedSimdJson parsed(utf8, ClearedSimdJson::InPlace{});
    return readVaultDocument(parsed, utf8);
}

} // namespace zevrin
