// The CSV import on arbitrary bytes: a report or CsvImportError, never anything else; row errors
// and memos stay in file order and every memo has a title and a note.
#include "core/importer/csv_memo_importer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace zevrin;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const ImportReport report = CsvMemoImporter::parse(bytes, Timestamp::fromLocal(QDate(2025, 1, 1), 0));
        int last = 0;
        for (const RowError &error : report.errors) {
            if (error.row <= last || error.message.isEmpty())
                std::abort();
            last = error.row;
        }
        for (const PasswordEntry &memo : report.memos) {
            if (memo.title.isEmpty() || memo.note.isEmpty() || memo.title != memo.title.trimmed())
                std::abort();
            if (memo.eventDate && (memo.eventDate->month < 1 || memo.eventDate->month > 12 || memo.eventDate->day < 1 ||
                                   memo.eventDate->day > 31))
                std::abort();
        }
    } catch (const CsvImportError &) {
    }
    return 0;
}
