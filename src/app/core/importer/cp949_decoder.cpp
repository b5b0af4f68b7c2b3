/*
 * Turns CP949 bytes into UTF-16 through a flat table that ICU fills once. Decoding walks the
 * bytes, passes ASCII through and asks the lookup for each possible pair; the lookup and the
 * table's builder share one index formula, so the two must change together. A pair without an
 * entry costs one replacement character and one byte, not two.
 */
#include "core/importer/cp949_decoder.h"
#include "base/error.h"

#include <unicode/ucnv.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zevrin {

namespace {

constexpr int kRows = 126;    // lead bytes 0x81-0xFE
constexpr int kColumns = 190; // trail index 0-177 used, 178-189 never mapped
constexpr char16_t kUnmapped = 0xFFFF;

// Packs the three trail ranges into 0-177 without gaps: 0x41 gives 0, 0x61 gives 26, 0x81 gives 52
// and 0xFE gives 177. Other bytes give -1.
int trailIndex(unsigned char trail)
{
    if (trail >= 0x41 && trail <= 0x5A)
        return trail - 0x41;
    if (trail >= 0x61 && trail <= 0x7A)
        return trail - 0x61 + 26;
    if (trail >= 0x81 && trail <= 0xFE)
        return trail - 0x81 + 52;
    return -1;
}

std::vector<char16_t> buildTable()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open("windows-949-2000", &status), &ucnv_close);
    if (U_FAILURE(status) || !converter)
        throw Error(QStringLiteral("The CP949 converter is not available"));
    // Stop at the first unmappable or illegal sequence instead of substituting.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::vector<char16_t> table(size_t(kRows) * kColumns, kUnmapped);
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x41; trail <= 0xFE; ++trail) {
            const int index = trailIndex(static_cast<unsigned char>(trail));
            if (index < 0)
                continue;
            const char in[2] = {char(lead), char(trail)};
            UChar out[4];
            // ICU calls do nothing when the status already holds a failure, so both it and the
            // converter are reset, or one bad pair would spoil those after it.
            status = U_ZERO_ERROR;
            ucnv_reset(converter.get());
            const int32_t length = ucnv_toUChars(converter.get(), out, 4, in, 2, &status);
            if (U_FAILURE(status) || length != 1)
                continue;
            // The user-defined areas come out in the private use area: unmapped here.
            if (out[0] >= 0xE000 && out[0] <= 0xF8FF)
                continue;
            // For 0xB0 0xA1 the slot is 47 * 190 + 84 = 9014, which holds U+AC00.
            table[size_t(lead - 0x81) * kColumns + size_t(index)] = out[0];
        }
    }
    return table;
}

const std::vector<char16_t> &table()
{
    // A local static is initialised once even with several threads; if building throws, the next
    // call tries again.
    static const std::vector<char16_t> value = buildTable();
    return value;
}

} // namespace

char16_t Cp949::lookup(unsigned char lead, unsigned char trail)
{
    const int index = trailIndex(trail);
    if (lead < 0x81 || lead > 0xFE || index < 0)
        return kUnmapped;
    return table()[size_t(lead - 0x81) * kColumns + size_t(index)];
}

QString Cp949::decode(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            text.append(QChar(char16_t(byte)));
            continue;
        }
        if (i + 1 < bytes.size()) {
            const char16_t unit = lookup(byte, static_cast<unsigned char>(bytes[i + 1]));
            if (unit != kUnmapped) {
                text.append(QChar(unit));
                ++i;
                continue;
            }
        }
        // Only the lead byte is given up: 0x81 0x20 becomes U+FFFD and a space.
        text.append(QChar(QChar::ReplacementCharacter));
    }
    return text;
}

} // namespace zevrin
