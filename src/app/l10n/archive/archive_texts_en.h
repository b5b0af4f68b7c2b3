/*
 * Supplies the English archive wording behind the ArchiveTexts interface. Fixed texts are single
 * literals; texts with a number, title or error are put together on each call with + and
 * QString::number, without %1 templates. The class holds no state, so a result depends on the
 * arguments alone. Callers reach it through ArchiveTexts::of and need not name the class.
 */
#pragma once

#include "l10n/archive/archive_texts.h"

namespace zevrin {

// English.
class ArchiveTextsEn final : public ArchiveTexts
{
public:
    QString searchHint() const override { return QStringLiteral("Search title, description"); }
    QString clear() const override { return QStringLiteral("Clear"); }
    // The 10MB limit, the number 5 and the list of formats are plain words in the text. If the
    // accepted files change, this sentence has to be edited by hand in all four languages, and the
    // number must still match the list.
    QString infoBox() const override
    {
        // The compiler joins the two adjacent literals into one string, so the blank after "5" has
        // to stay, or the text would run together as "5formats".
        return QStringLiteral("Store sign-up screenshots, contracts, and documents. Up to 10MB per file · only 5 "
                              "formats: PDF / JPG / PNG / ZIP / RAR.");
    }
    QString filterAll() const override { return QStringLiteral("All"); }
    QString filterImages() const override { return QStringLiteral("Images"); }
    QString filterDocuments() const override { return QStringLiteral("Documents"); }
    QString filterArchives() const override { return QStringLiteral("Archives"); }
    // The one text in this class that branches on its number. Just 1 takes the singular: 1 gives
    // "1 result", while 0 gives "0 results" and 5 gives "5 results".
    QString countResults(int count) const override
    {
        return count == 1 ? QStringLiteral("1 result") : QString::number(count) + QStringLiteral(" results");
    }
    // Needs no singular form, because "total" reads the same after any number: 1 gives "1 total"
    // and 12 gives "12 total".
    QString countTotal(int count) const override { return QString::number(count) + QStringLiteral(" total"); }
    QString noItemsSaved() const override { return QStringLiteral("No items saved"); }
    // With the label in front, the number is a plain tally and the noun does not have to agree
    // with it: 3 gives "Attachments 3".
    QString attachmentsCount(int count) const override
    {
        return QStringLiteral("Attachments ") + QString::number(count);
    }
    QString add() const override { return QStringLiteral("Add"); }
    QString addArchiveItem() const override { return QStringLiteral("Add archive item"); }
    QString editArchiveItem() const override { return QStringLiteral("Edit archive item"); }
    QString deleteAction() const override { return QStringLiteral("Delete"); }
    QString save() const override { return QStringLiteral("Save"); }
    QString back() const override { return QStringLiteral("Back"); }
    QString description() const override { return QStringLiteral("Description"); }
    QString category() const override { return QStringLiteral("Category"); }
    QString tapToChooseFiles() const override { return QStringLiteral("Tap to choose files"); }
    QString exportAction() const override { return QStringLiteral("Export"); }
    QString removeAction() const override { return QStringLiteral("Remove"); }
    QString enterTitle() const override { return QStringLiteral("Enter a title"); }
    QString deleteTitle() const override { return QStringLiteral("Delete?"); }
    // The title goes in unchanged between the quotes, neither shortened nor escaped: Lease gives
    // Delete "Lease"? and an empty title leaves an empty pair of quotes.
    QString deleteQuestion(const QString &title) const override
    {
        return QStringLiteral("Delete \"") + title + QStringLiteral("\"?");
    }
    // The prefix ends in a colon and a blank, so the error can be appended directly; an empty
    // error leaves the prefix standing alone.
    QString changeFailed(const QString &error) const override { return QStringLiteral("Change failed: ") + error; }
    QString itemChangedMeanwhile() const override
    {
        // Tells the user both that the save did not happen and how to go on, since reopening the
        // item loads its newer state.
        return QStringLiteral(
            "This item was changed elsewhere after you opened it, so it was not saved. Open it again to edit.");
    }
    QString itemGoneMeanwhile() const override
    {
        return QStringLiteral("This item was deleted elsewhere meanwhile, so it was not saved again.");
    }
    QString fileSaved() const override { return QStringLiteral("File saved."); }
    QString couldNotExport() const override { return QStringLiteral("Could not export the file."); }
    QString couldntLoadImage() const override { return QStringLiteral("Couldn't load the image"); }
    // Joined with + and not with chained arg() calls, where a %1 or %2 inside a file name would be
    // taken for a placeholder by the next call. Here such a name is shown as it is.
    QString fileRefused(const QString &fileName, const QString &reason) const override
    {
        return fileName + QStringLiteral(": ") + reason;
    }
    // Points to export as the way out, so it fits where the user can still export the file;
    // cantPreview and couldNotOpen give no such advice.
    QString cantOpenType() const override
    {
        return QStringLiteral("This type of file can't be opened from Zevrin. Export it to open it.");
    }
    QString couldNotOpen() const override { return QStringLiteral("Could not open the file."); }
    QString cantPreview() const override { return QStringLiteral("Can't preview this file."); }
    QString recognizeText() const override { return QStringLiteral("Recognize text (OCR)"); }
    QString recognizingText() const override { return QStringLiteral("Recognizing text…"); }
    QString textRecognitionFailed() const override { return QStringLiteral("Text recognition failed."); }
    QString noTextRecognized() const override { return QStringLiteral("No text was recognized."); }
    QString recognizedText() const override { return QStringLiteral("Recognized text"); }
    QString addToDescription() const override { return QStringLiteral("Add to description"); }
    QString zoomIn() const override { return QStringLiteral("Zoom in"); }
    QString zoomOut() const override { return QStringLiteral("Zoom out"); }
    QString fitToWindow() const override { return QStringLiteral("Fit to window"); }
    QString noAttachmentsToExport() const override { return QStringLiteral("No attachments to export"); }
    QString savedUnencrypted() const override { return QStringLiteral("Saved unencrypted"); }
    QString exportWarning() const override
    {
        // The blank at the end of the first literal separates "and" from "delete" once the two are
        // joined.
        return QStringLiteral("Exported files are unencrypted originals. Save them somewhere others can't reach, and "
                              "delete them when you're done.");
    }
    // The number follows the verb with no noun, so one wording serves every count: 1 gives "Export
    // 1" and 8 gives "Export 8".
    QString exportCount(int count) const override { return QStringLiteral("Export ") + QString::number(count); }
    QString exportPasswordMessage() const override
    {
        return QStringLiteral("Attachments will be decrypted and exported. Enter your master password.");
    }
    QString currentPasswordIncorrect() const override { return QStringLiteral("Current password is incorrect"); }
    QString exportAllAttachments() const override { return QStringLiteral("Export all attachments"); }
    QString cantAccessFolder() const override { return QStringLiteral("Can't access the folder"); }
    // Prints the numbers as given, with no division or range check, so a total of 0 does no harm:
    // (3, 12) gives "Exporting… 3/12" and (0, 0) gives "Exporting… 0/0".
    QString exporting(int done, int total) const override
    {
        return QStringLiteral("Exporting… ") + QString::number(done) + QStringLiteral("/") + QString::number(total);
    }
    QString exportedFiles(int count) const override
    {
        return QStringLiteral("Exported ") + QString::number(count) + QStringLiteral(" files");
    }
    // Each number stands before its own word, so both show even when one is 0: (7, 2) gives "7
    // exported · 2 failed" and (0, 4) gives "0 exported · 4 failed".
    QString exportedMixed(int exported, int failed) const override
    {
        return QString::number(exported) + QStringLiteral(" exported · ") + QString::number(failed) +
               QStringLiteral(" failed");
    }
};

} // namespace zevrin
