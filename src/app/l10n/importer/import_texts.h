/*
 * Names each message, heading and button of the file imports as a pure virtual method, so an
 * import screen can ask for a text without knowing the language in force. The language classes
 * derived from it supply the wording, and of() leads from an AppLocalizations to the matching one.
 * A method added here leaves every derived class abstract until it is overridden there too.
 */
#pragma once

#include "core/importer/import_error.h"
#include "l10n/app_localizations.h"

#include <QString>

namespace zevrin {

// The texts of the imports from files: the CSV import's whole-file failures and the import from
// other programs' exports with its confirmation.
class ImportTexts
{
public:
    virtual ~ImportTexts() = default;
    [[nodiscard]] virtual QString failureUnreadable() const = 0;
    // megabytes is the limit, not the size of the refused file.
    [[nodiscard]] virtual QString failureTooLarge(qint64 megabytes) const = 0;
    [[nodiscard]] virtual QString failureNotUtf8() const = 0;
    [[nodiscard]] virtual QString failureBadUtf16() const = 0;
    // The wording in the language classes adds that nothing was imported, so it fits only a
    // failure found before any row is stored.
    [[nodiscard]] virtual QString failureNul() const = 0;
    [[nodiscard]] virtual QString failureUnclosedQuote() const = 0;
    // rows is the highest number allowed; the texts say "more than", so the real count is not
    // needed.
    [[nodiscard]] virtual QString failureTooManyRows(qsizetype rows) const = 0;
    [[nodiscard]] virtual QString failureUnknownFormat() const = 0;
    [[nodiscard]] virtual QString failureDamagedExport() const = 0;
    [[nodiscard]] virtual QString failureEncryptedExport() const = 0;
    [[nodiscard]] virtual QString importFromApp() const = 0;
    [[nodiscard]] virtual QString importFromAppSubtitle() const = 0;
    [[nodiscard]] virtual QString whichApp() const = 0;
    [[nodiscard]] virtual QString whichAppLine() const = 0;
    [[nodiscard]] virtual QString readingExport(int count) const = 0;
    // Three neighbouring ints: a call with two of them swapped still compiles and shows wrong
    // counts.
    [[nodiscard]] virtual QString summaryCounts(int fresh, int duplicates, int errors) const = 0;
    [[nodiscard]] virtual QString cardsAsNotes(int cards, int identities) const = 0;
    [[nodiscard]] virtual QString newCategories(const QString &names) const = 0;
    [[nodiscard]] virtual QString exportWarning() const = 0;
    [[nodiscard]] virtual QString nothingInExport() const = 0;
    [[nodiscard]] virtual QString deleteExportTitle() const = 0;
    [[nodiscard]] virtual QString deleteExportText(const QString &name) const = 0;
    [[nodiscard]] virtual QString keepFile() const = 0;
    [[nodiscard]] virtual QString deleteFile() const = 0;
    [[nodiscard]] virtual QString fileDeleted() const = 0;
    [[nodiscard]] virtual QString couldNotDelete(const QString &error) const = 0;

    // The message for a file refused as a whole.
    [[nodiscard]] QString failure(ImportFailure reason, qint64 maxMegabytes, qsizetype maxRows) const;
    [[nodiscard]] static const ImportTexts &of(const AppLocalizations &l10n);
};

} // namespace zevrin
