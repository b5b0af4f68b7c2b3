#pragma once

#include "core/importer/import_error.h"
#include "data/models/password_entry.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace zevrin {

// A problem with one CSV record: its 1-based number (the header counts) and a fixed message.
struct RowError
{
    int row = 0;
    QString message;
    friend bool operator==(const RowError &, const RowError &) = default;
};

struct ImportReport
{
    QList<PasswordEntry> memos; // in file order
    QList<RowError> errors;
    // True when the file was not UTF-8 and was read as CP949.
    bool readAsCp949 = false;
    // Bytes that could not be decoded (each became U+FFFD).
    int unreadableCharacters = 0;
};

// A file that cannot be imported at all; its reason and message say why.
using CsvImportError = ImportError;

// Memos from a CSV file, one per row: title, content, password, month/day, year, kind, calendar
// (by position). UTF-8 with or without a byte-order mark, otherwise CP949. Pure: a function of
// the bytes (and the moment the memos are made).
class CsvMemoImporter
{
public:
    // The largest file the import reads.
    static constexpr qint64 kMaxFileBytes = 32LL * 1024 * 1024;

    // Throws CsvImportError for malformed UTF-8 after a byte-order mark, malformed UTF-16 after its
    // mark, a NUL anywhere, a quote left open and more records than ImportText::kMaxRecords.
    [[nodiscard]] static ImportReport parse(QByteArrayView bytes, Timestamp now);
    // Reads a file after checking its size. Throws CsvImportError.
    [[nodiscard]] static QByteArray readFile(const QString &path);

    // Decoding: UTF-16 after its byte-order mark, strict UTF-8 (after a byte-order mark, or when
    // the whole file is), else CP949; a leading U+FEFF removed; CR LF and CR become LF.
    [[nodiscard]] static QString decode(QByteArrayView bytes, bool *cp949 = nullptr);
    // Records of comma-separated fields; quoted fields may hold commas, doubled quotes and line breaks.
    [[nodiscard]] static QList<QStringList> records(const QString &text);
};

} // namespace zevrin
