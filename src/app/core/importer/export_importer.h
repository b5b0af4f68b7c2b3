#pragma once

#include "core/importer/csv_memo_importer.h"
#include "core/importer/export_format.h"
#include "data/models/password_entry.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <atomic>
#include <optional>

namespace zevrin {

// One memo of an export, with the name of its folder or group (empty: none) to be matched to a
// category, or made one, when it is imported.
struct ImportedMemo
{
    PasswordEntry memo;
    QString folder;
};

struct ExportReport
{
    ExportFormat format = ExportFormat::chromeCsv;
    QList<ImportedMemo> memos; // in file order
    QList<RowError> errors;
    // Bitwarden cards and identities have no place of their own in a vault: they become memos
    // whose note lists their fields, and the confirmation says so.
    int cardsAsNotes = 0;
    int identitiesAsNotes = 0;
};

// Memos from the password exports of other programs (Chrome/Edge, Firefox, Bitwarden CSV and
// JSON, KeePassXC). A function of the bytes: the screens and the command-line tool run it on a
// worker. Throws ImportError for a file that cannot be imported as a whole: wrong encoding (only
// UTF-8, or UTF-16 with its mark, is read; nothing is guessed), a NUL, broken JSON or CSV, an
// encrypted export, an unknown format, or more items than ImportText::kMaxRecords.
class ExportImporter
{
public:
    static constexpr qint64 kMaxFileBytes = 32LL * 1024 * 1024;

    // The format from the header row or the JSON shape.
    [[nodiscard]] static FormatGuess detect(QByteArrayView bytes);
    // Reads the file as `format`, or as the detected format when none is given (then an unsure
    // or unknown detection throws ImportError unknownFormat). `progress`, when given, is raised to
    // the number of items read so far, for a screen to show.
    [[nodiscard]] static ExportReport parse(QByteArrayView bytes, std::optional<ExportFormat> format, Timestamp now,
                                            std::atomic<int> *progress = nullptr);
};

} // namespace zevrin
