/*
 * Supplies the English wording for the imports from files. The class keeps no state: each call
 * builds its QString from a literal and returns it by value. Where a text has a variable part,
 * arg() puts it in place of the numbered markers, lowest number first, so the order of the arg()
 * calls must follow the numbering.
 */
#pragma once

#include "l10n/importer/import_texts.h"

namespace zevrin {

// The overrides leave out [[nodiscard]]. The attribute counts for the declaration a call names, so
// a dropped result is reported only for calls made through ImportTexts.
class ImportTextsEn : public ImportTexts
{
public:
    QString failureUnreadable() const override { return QStringLiteral("Could not read the file."); }
    QString failureTooLarge(qint64 megabytes) const override
    {
        // A plain %1 formats the number without group separators: 1024 is shown as "1024", not
        // "1,024".
        return QStringLiteral("The file is too large to import (limit %1 MB).").arg(megabytes);
    }
    QString failureNotUtf8() const override
    {
        return QStringLiteral("The file is not valid UTF-8 text. Save or export it again as UTF-8 and try again.");
    }
    QString failureBadUtf16() const override
    {
        return QStringLiteral("The file begins as UTF-16 text but is damaged. Save it again as UTF-8 and try again.");
    }
    QString failureNul() const override
    {
        return QStringLiteral("The file contains NUL bytes, so it is not a text file. Nothing was imported.");
    }
    QString failureUnclosedQuote() const override
    {
        return QStringLiteral("A quoted field is not closed before the end of the file. Nothing was imported.");
    }
    QString failureTooManyRows(qsizetype rows) const override
    {
        return QStringLiteral("The file has more than %1 rows. Split it into smaller files and import them one by one.")
            .arg(rows);
    }
    QString failureUnknownFormat() const override
    {
        // The list of apps stands here and again in importFromAppSubtitle(), in each language
        // class, so a change to the supported apps has to reach both texts everywhere.
        return QStringLiteral(
            "This file is not recognised as an export of Chrome, Edge, Firefox, Bitwarden or KeePassXC.");
    }
    QString failureDamagedExport() const override
    {
        return QStringLiteral("The export file is damaged or incomplete. Nothing was imported.");
    }
    QString failureEncryptedExport() const override
    {
        return QStringLiteral(
            "This export is encrypted. Export it again without encryption (JSON or CSV) and try again.");
    }
    QString importFromApp() const override { return QStringLiteral("Import from another app"); }
    QString importFromAppSubtitle() const override
    {
        return QStringLiteral("Passwords exported from Chrome, Edge, Firefox, Bitwarden or KeePassXC");
    }
    QString whichApp() const override { return QStringLiteral("Which app made this file?"); }
    QString whichAppLine() const override
    {
        return QStringLiteral("The file's columns don't tell. Choose the app it was exported from.");
    }
    QString readingExport(int count) const override
    {
        return QStringLiteral("Reading the export… %1 items").arg(count);
    }
    QString summaryCounts(int fresh, int duplicates, int errors) const override
    {
        // With 12, 3 and 1 this gives "12 new · 3 duplicates skipped · 1 rows with errors". The
        // first arg() fills %1, the next finds %2 as the lowest marker left, the last fills %3.
        return QStringLiteral("%1 new · %2 duplicates skipped · %3 rows with errors")
            .arg(fresh)
            .arg(duplicates)
            .arg(errors);
    }
    QString cardsAsNotes(int cards, int identities) const override
    {
        // The bracketed endings cover singular and plural, as no form is chosen by count: 1 and 2
        // give "1 card(s) and 2 identity(ies)".
        return QStringLiteral("%1 card(s) and %2 identity(ies) are imported as memos whose notes list their fields.")
            .arg(cards)
            .arg(identities);
    }
    QString newCategories(const QString &names) const override
    {
        // names is one finished string, so joining several categories is up to the caller.
        return QStringLiteral("New categories: %1").arg(names);
    }
    QString exportWarning() const override
    {
        return QStringLiteral("The export file holds your passwords unencrypted. Delete it after the import.");
    }
    QString nothingInExport() const override { return QStringLiteral("The export holds no logins to import."); }
    QString deleteExportTitle() const override { return QStringLiteral("Delete the export file?"); }
    QString deleteExportText(const QString &name) const override
    {
        // The adjacent literals are joined without a separator, so each piece but the last must
        // keep its trailing space. The text describes how the file is deleted and has to change
        // with that behaviour.
        return QStringLiteral("\"%1\" holds your passwords unencrypted. It can be deleted now. It is deleted without "
                              "being overwritten first: on SSDs and copy-on-write file systems, overwriting does not "
                              "reliably erase the old data. Also empty the trash and any backup that holds a copy.")
            .arg(name);
    }
    QString keepFile() const override { return QStringLiteral("Keep"); }
    QString deleteFile() const override { return QStringLiteral("Delete file"); }
    QString fileDeleted() const override { return QStringLiteral("Export file deleted"); }
    QString couldNotDelete(const QString &error) const override
    {
        // error goes in as it is and is not translated here.
        return QStringLiteral("Could not delete the export file: %1").arg(error);
    }
};

} // namespace zevrin
