#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace zevrin {

// The text of an import file and its CSV records, shared by every importer. A file is read as
// UTF-8 or, after a byte-order mark FF FE or FE FF, as UTF-16; a NUL anywhere refuses it (a
// binary file, or UTF-16 without its mark, would otherwise import as junk with NULs in its
// passwords). All failures throw ImportError.
class ImportText
{
public:
    // The most records a CSV file may have, header and blank lines included: a file of line
    // breaks alone must not build millions of empty records.
    static constexpr qsizetype kMaxRecords = 100'000;
    // Fields of a record past this many are read and dropped.
    static constexpr qsizetype kMaxFields = 64;

    enum class Fallback
    {
        none,
        cp949
    };

    // UTF-8 (with or without its mark), UTF-16 after its mark; otherwise CP949 or a refusal as
    // `fallback` says. A leading U+FEFF is removed; CR LF and CR become LF.
    [[nodiscard]] static QString decode(QByteArrayView bytes, Fallback fallback, bool *readAsCp949 = nullptr);
    // The bytes of a file after checking its size (and reading no more than `maxBytes` + 1, as
    // the file may grow meanwhile).
    [[nodiscard]] static QByteArray readFile(const QString &path, qint64 maxBytes);
    // Records of comma-separated fields; quoted fields may hold commas, doubled quotes and line
    // breaks. Expects the line breaks of decode(). Keeps the first kMaxFields fields of a record.
    [[nodiscard]] static QList<QStringList> records(const QString &text, qsizetype maxRecords = kMaxRecords);
};

} // namespace zevrin
