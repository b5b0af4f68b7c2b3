/*
 * Defines the interface through which callers read archive wording without knowing the language. A
 * caller hands its AppLocalizations to of(), gets a reference to one language's implementation and
 * asks that for single texts. The interface has no fields, and each text is a const call returning
 * a QString by value, so calls need no set order. A new text needs an override in every language
 * class as well.
 */
#pragma once

#include "l10n/app_localizations.h"

#include <QString>

namespace zevrin {

// The texts of the Archive section, the attachment viewer, text recognition and the bulk export.
// One pure virtual per text, so a language that lacks one does not compile.
class ArchiveTexts
{
public:
    // Virtual, so that destroying an implementation through an ArchiveTexts pointer also runs the
    // derived destructor.
    virtual ~ArchiveTexts() = default;

    // The nodiscard attribute stands on these base declarations and is not inherited by the
    // overrides, so the warning for a dropped result depends on calling through ArchiveTexts.
    [[nodiscard]] virtual QString searchHint() const = 0;
    [[nodiscard]] virtual QString clear() const = 0;
    [[nodiscard]] virtual QString infoBox() const = 0;
    [[nodiscard]] virtual QString filterAll() const = 0;
    [[nodiscard]] virtual QString filterImages() const = 0;
    [[nodiscard]] virtual QString filterDocuments() const = 0;
    [[nodiscard]] virtual QString filterArchives() const = 0;
    // Takes the bare number because plural and word order differ by language: 1 gives "1 result"
    // in English and "1件の結果" in Japanese.
    [[nodiscard]] virtual QString countResults(int count) const = 0;
    [[nodiscard]] virtual QString countTotal(int count) const = 0;
    [[nodiscard]] virtual QString noItemsSaved() const = 0;
    [[nodiscard]] virtual QString attachmentsCount(int count) const = 0;
    [[nodiscard]] virtual QString add() const = 0;
    [[nodiscard]] virtual QString addArchiveItem() const = 0;
    [[nodiscard]] virtual QString editArchiveItem() const = 0;
    [[nodiscard]] virtual QString deleteAction() const = 0;
    [[nodiscard]] virtual QString save() const = 0;
    [[nodiscard]] virtual QString back() const = 0;
    [[nodiscard]] virtual QString description() const = 0;
    [[nodiscard]] virtual QString category() const = 0;
    [[nodiscard]] virtual QString tapToChooseFiles() const = 0;
    [[nodiscard]] virtual QString exportAction() const = 0;
    // Kept apart from deleteAction although Japanese and Korean use one word for both; English and
    // Vietnamese tell them apart.
    [[nodiscard]] virtual QString removeAction() const = 0;
    [[nodiscard]] virtual QString enterTitle() const = 0;
    [[nodiscard]] virtual QString deleteTitle() const = 0;
    [[nodiscard]] virtual QString deleteQuestion(const QString &title) const = 0;
    // The error is appended as it comes, so its language is up to the caller.
    [[nodiscard]] virtual QString changeFailed(const QString &error) const = 0;
    // A save refused because the item moved on after the editor opened it; nothing was written.
    [[nodiscard]] virtual QString itemChangedMeanwhile() const = 0;
    // Differs from the case above in that there is no item left to open again, so the wording
    // offers no next step.
    [[nodiscard]] virtual QString itemGoneMeanwhile() const = 0;
    [[nodiscard]] virtual QString fileSaved() const = 0;
    [[nodiscard]] virtual QString couldNotExport() const = 0;
    [[nodiscard]] virtual QString couldntLoadImage() const = 0;
    // The reason must already be a readable text; the implementations just put it after the file
    // name.
    [[nodiscard]] virtual QString fileRefused(const QString &fileName, const QString &reason) const = 0;
    [[nodiscard]] virtual QString cantOpenType() const = 0;
    [[nodiscard]] virtual QString couldNotOpen() const = 0;
    [[nodiscard]] virtual QString cantPreview() const = 0;
    [[nodiscard]] virtual QString recognizeText() const = 0;
    [[nodiscard]] virtual QString recognizingText() const = 0;
    [[nodiscard]] virtual QString textRecognitionFailed() const = 0;
    [[nodiscard]] virtual QString noTextRecognized() const = 0;
    [[nodiscard]] virtual QString recognizedText() const = 0;
    [[nodiscard]] virtual QString addToDescription() const = 0;
    [[nodiscard]] virtual QString zoomIn() const = 0;
    [[nodiscard]] virtual QString zoomOut() const = 0;
    [[nodiscard]] virtual QString fitToWindow() const = 0;
    [[nodiscard]] virtual QString noAttachmentsToExport() const = 0;
    [[nodiscard]] virtual QString savedUnencrypted() const = 0;
    [[nodiscard]] virtual QString exportWarning() const = 0;
    [[nodiscard]] virtual QString exportCount(int count) const = 0;
    [[nodiscard]] virtual QString exportPasswordMessage() const = 0;
    [[nodiscard]] virtual QString currentPasswordIncorrect() const = 0;
    [[nodiscard]] virtual QString exportAllAttachments() const = 0;
    [[nodiscard]] virtual QString cantAccessFolder() const = 0;
    // Both parameters are ints, so a swapped call still compiles; exporting(3, 12) has to read as
    // 3/12.
    [[nodiscard]] virtual QString exporting(int done, int total) const = 0;
    [[nodiscard]] virtual QString exportedFiles(int count) const = 0;
    // The counts are printed side by side and neither is worked out from the other, so exported
    // must not include the failed files.
    [[nodiscard]] virtual QString exportedMixed(int exported, int failed) const = 0;

    // Returns a reference, so the caller does not own the object. A kept reference stays with the
    // language it was picked for; call again with the new AppLocalizations after a language
    // change.
    [[nodiscard]] static const ArchiveTexts &of(const AppLocalizations &l10n);
};

} // namespace zevrin
