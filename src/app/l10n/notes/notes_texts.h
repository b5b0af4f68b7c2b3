/*
 * Gives the Notes screens their wording through pure virtual methods, so a screen asks for a text
 * by its method and need not know which language class answers. of() takes the application's
 * localizations and returns one of four implementations: English, Korean, Japanese or Vietnamese.
 * The interface has no data members, and each text is returned by value, so a screen that keeps a
 * text must ask again after a language change. Variable parts are passed as parameters, which
 * leaves word order to the language class.
 */
#pragma once

#include "l10n/app_localizations.h"

#include <QString>

namespace zevrin {

// The texts of the Notes section and of the list controls it shares with the archive: the memo list,
// its toolbar and category sheet, the memo editor and the password rule screen.
class NotesTexts
{
public:
    // Language classes are used through this base, so the destructor is virtual: deleting one
    // through a NotesTexts pointer then runs the derived destructor as well.
    virtual ~NotesTexts() = default;

    // Pure virtual, like all the texts below: a language class that lacks one cannot be
    // instantiated, so a forgotten translation stops the build instead of showing an empty label.
    [[nodiscard]] virtual QString searchHint() const = 0;
    [[nodiscard]] virtual QString clear() const = 0;
    // The count is passed as a number and not as finished text, so each language can choose its
    // own plural or counter word. The interface sets no range, so the wording has to work for 0
    // and 1 too.
    [[nodiscard]] virtual QString resultsCount(int count) const = 0;
    [[nodiscard]] virtual QString totalCount(int count) const = 0;
    [[nodiscard]] virtual QString noResults() const = 0;
    [[nodiscard]] virtual QString noItemsSaved() const = 0;
    [[nodiscard]] virtual QString memoListName() const = 0;
    [[nodiscard]] virtual QString memoListDescription() const = 0;
    [[nodiscard]] virtual QString notesPlaceholder() const = 0;
    [[nodiscard]] virtual QString all() const = 0;
    [[nodiscard]] virtual QString uncategorized() const = 0;
    [[nodiscard]] virtual QString manageCategories() const = 0;
    [[nodiscard]] virtual QString sort() const = 0;
    [[nodiscard]] virtual QString newestFirst() const = 0;
    [[nodiscard]] virtual QString oldestFirst() const = 0;
    [[nodiscard]] virtual QString titleAZ() const = 0;
    [[nodiscard]] virtual QString titleZA() const = 0;
    [[nodiscard]] virtual QString listView() const = 0;
    [[nodiscard]] virtual QString gridView() const = 0;
    [[nodiscard]] virtual QString categoryFilterName() const = 0;
    [[nodiscard]] virtual QString tagFilterName() const = 0;
    [[nodiscard]] virtual QString removeTagFilter() const = 0;
    [[nodiscard]] virtual QString categoryDeleteNote() const = 0;
    [[nodiscard]] virtual QString edit() const = 0;
    // The trailing underscore is needed because delete is a C++ keyword.
    [[nodiscard]] virtual QString delete_() const = 0;
    // name is inserted text, not a key to look up. An implementation that adds further arguments
    // with chained arg() calls must insert name last, or a "%2" inside it would be taken for a
    // marker.
    [[nodiscard]] virtual QString editCategoryNamed(const QString &name) const = 0;
    [[nodiscard]] virtual QString deleteCategoryNamed(const QString &name) const = 0;
    [[nodiscard]] virtual QString newCategoryName() const = 0;
    [[nodiscard]] virtual QString add() const = 0;
    [[nodiscard]] virtual QString nameInUse() const = 0;
    [[nodiscard]] virtual QString save() const = 0;
    [[nodiscard]] virtual QString newCategoryItem() const = 0;
    // The title of the dialog that the picker's "New category" item opens.
    [[nodiscard]] virtual QString newCategoryTitle() const = 0;
    [[nodiscard]] virtual QString addMemo() const = 0;
    [[nodiscard]] virtual QString editMemo() const = 0;
    [[nodiscard]] virtual QString titleLabel() const = 0;
    [[nodiscard]] virtual QString titleHint() const = 0;
    [[nodiscard]] virtual QString contentLabel() const = 0;
    [[nodiscard]] virtual QString contentHint() const = 0;
    [[nodiscard]] virtual QString enterPassword() const = 0;
    [[nodiscard]] virtual QString suggest() const = 0;
    [[nodiscard]] virtual QString copy() const = 0;
    [[nodiscard]] virtual QString editPassword() const = 0;
    [[nodiscard]] virtual QString copyPassword() const = 0;
    [[nodiscard]] virtual QString newPassword() const = 0;
    [[nodiscard]] virtual QString saveChange() const = 0;
    [[nodiscard]] virtual QString categoryLabel() const = 0;
    [[nodiscard]] virtual QString site() const = 0;
    [[nodiscard]] virtual QString photo() const = 0;
    [[nodiscard]] virtual QString event() const = 0;
    [[nodiscard]] virtual QString file() const = 0;
    [[nodiscard]] virtual QString back() const = 0;
    [[nodiscard]] virtual QString deleteTitle() const = 0;
    // Takes the title so that the question can name what is about to be deleted; quotation marks
    // around it belong in the language class, as they differ between languages.
    [[nodiscard]] virtual QString deleteQuestion(const QString &title) const = 0;
    [[nodiscard]] virtual QString titleContentRequired() const = 0;
    // Only words the delay and starts no timer. The caller has to pass the delay that is really in
    // force, or the message promises the wrong time.
    [[nodiscard]] virtual QString copiedClears(int seconds) const = 0;
    [[nodiscard]] virtual QString siteHint() const = 0;
    [[nodiscard]] virtual QString openSite() const = 0;
    [[nodiscard]] virtual QString couldntOpenSite() const = 0;
    [[nodiscard]] virtual QString photoRemark() const = 0;
    [[nodiscard]] virtual QString addPhoto() const = 0;
    [[nodiscard]] virtual QString chooseFromGallery() const = 0;
    [[nodiscard]] virtual QString takePhoto() const = 0;
    [[nodiscard]] virtual QString couldntLoadImage() const = 0;
    [[nodiscard]] virtual QString removeAttachment() const = 0;
    [[nodiscard]] virtual QString removeAttachmentNamed(const QString &name) const = 0;
    [[nodiscard]] virtual QString eventType() const = 0;
    [[nodiscard]] virtual QString anniversaryYearly() const = 0;
    [[nodiscard]] virtual QString selectDate() const = 0;
    [[nodiscard]] virtual QString oneTime() const = 0;
    [[nodiscard]] virtual QString repeatsYearly() const = 0;
    [[nodiscard]] virtual QString solar() const = 0;
    [[nodiscard]] virtual QString lunar() const = 0;
    [[nodiscard]] virtual QString alarmsMultiple() const = 0;
    // The three reminder times are whole phrases and not one text with a number and a unit, so
    // each language can word them freely. Another interval needs a new method here and an override
    // in all four language classes.
    [[nodiscard]] virtual QString oneMonthBefore() const = 0;
    [[nodiscard]] virtual QString oneWeekBefore() const = 0;
    [[nodiscard]] virtual QString oneDayBefore() const = 0;
    [[nodiscard]] virtual QString fileRemark() const = 0;
    [[nodiscard]] virtual QString fiveFormats() const = 0;
    [[nodiscard]] virtual QString tapToChooseFiles() const = 0;
    // Underscore for the same reason as in delete_(): export is a reserved word.
    [[nodiscard]] virtual QString export_() const = 0;
    [[nodiscard]] virtual QString fileSaved() const = 0;
    [[nodiscard]] virtual QString couldNotExport() const = 0;
    // Both parameters are strings, so swapped arguments compile. They are best inserted with one
    // arg(name, reason) call. In chained calls on "%1: %2", a file named "a%2.pdf" first gives
    // "a%2.pdf: %2", and the second call then replaces both markers with the reason.
    [[nodiscard]] virtual QString fileProblem(const QString &name, const QString &reason) const = 0;
    [[nodiscard]] virtual QString created() const = 0;
    [[nodiscard]] virtual QString lastModified() const = 0;
    [[nodiscard]] virtual QString viewEditHistory() const = 0;
    [[nodiscard]] virtual QString updateHistory() const = 0;
    [[nodiscard]] virtual QString previousPassword() const = 0;
    [[nodiscard]] virtual QString view() const = 0;
    [[nodiscard]] virtual QString viewPreviousPassword() const = 0;
    [[nodiscard]] virtual QString copyPreviousPassword() const = 0;
    [[nodiscard]] virtual QString suggestedPassword() const = 0;
    // year comes before month, and both are plain ints: a call with them exchanged compiles and
    // shows a wrong date.
    [[nodiscard]] virtual QString ruleBasedSite(const QString &site, int year, int month) const = 0;
    [[nodiscard]] virtual QString adjustedSlightly() const = 0;
    [[nodiscard]] virtual QString apply() const = 0;
    [[nodiscard]] virtual QString enterBaseWord() const = 0;
    [[nodiscard]] virtual QString baseWordHint() const = 0;
    [[nodiscard]] virtual QString defineRuleFirst() const = 0;
    [[nodiscard]] virtual QString ruleInfo() const = 0;
    [[nodiscard]] virtual QString createRule() const = 0;
    // error arrives as finished text; only the sentence around it is translated.
    [[nodiscard]] virtual QString changeFailed(const QString &error) const = 0;
    [[nodiscard]] virtual QString memoGoneMeanwhile() const = 0;
    [[nodiscard]] virtual QString memoChangedTitle() const = 0;
    [[nodiscard]] virtual QString memoChangedQuestion() const = 0;
    [[nodiscard]] virtual QString overwrite() const = 0;
    // Asked before an editor with unsaved changes closes or gives way to another one.
    [[nodiscard]] virtual QString discardDraftTitle() const = 0;
    [[nodiscard]] virtual QString discardDraftQuestion() const = 0;
    [[nodiscard]] virtual QString keepEditing() const = 0;
    [[nodiscard]] virtual QString discardDraft() const = 0;
    [[nodiscard]] virtual QString verifyToViewPassword() const = 0;
    [[nodiscard]] virtual QString passwordNotVerified() const = 0;
    [[nodiscard]] virtual QString couldNotOpenFile() const = 0;
    // The amount is a string, so rounding and the decimal sign are settled by the caller; "1.5"
    // and "MB" are joined here in the order and spacing of the language.
    [[nodiscard]] virtual QString fileSize(const QString &amount, const QString &unit) const = 0;
    [[nodiscard]] virtual QString passwordRule() const = 0;
    [[nodiscard]] virtual QString baseWord() const = 0;
    [[nodiscard]] virtual QString dontStore() const = 0;
    [[nodiscard]] virtual QString uppercasePosition() const = 0;
    // choice is the text to display, not an index or enum value, so the caller has to turn its
    // setting into a word in the same language first.
    [[nodiscard]] virtual QString uppercasePositionChoice(const QString &choice) const = 0;
    [[nodiscard]] virtual QString caseNone() const = 0;
    [[nodiscard]] virtual QString caseFront() const = 0;
    [[nodiscard]] virtual QString caseMiddle() const = 0;
    [[nodiscard]] virtual QString caseEnd() const = 0;
    [[nodiscard]] virtual QString compositionOrder() const = 0;
    [[nodiscard]] virtual QString segmentBase() const = 0;
    [[nodiscard]] virtual QString segmentDigits() const = 0;
    [[nodiscard]] virtual QString segmentSymbol() const = 0;
    [[nodiscard]] virtual QString segmentSite() const = 0;
    // These labels take no date: they describe a format, and the digits themselves are produced
    // elsewhere.
    [[nodiscard]] virtual QString digitsYYYY() const = 0;
    [[nodiscard]] virtual QString digitsYY() const = 0;
    [[nodiscard]] virtual QString digitsMM() const = 0;
    [[nodiscard]] virtual QString digitsMMYY() const = 0;
    [[nodiscard]] virtual QString digitsFixed() const = 0;
    [[nodiscard]] virtual QString firstLetters(int count) const = 0;
    // Takes the same parameter as firstLetters(), so the choice between the two forms lies with
    // the caller and is not made from count here. A language without plural forms can return the
    // same wording from both.
    [[nodiscard]] virtual QString firstLettersPlural(int count) const = 0;
    [[nodiscard]] virtual QString lowercase() const = 0;
    [[nodiscard]] virtual QString uppercase() const = 0;
    [[nodiscard]] virtual QString preview() const = 0;
    [[nodiscard]] virtual QString previewSample() const = 0;
    [[nodiscard]] virtual QString ruleSaved() const = 0;
    [[nodiscard]] virtual QString dragToReorder() const = 0;
    [[nodiscard]] virtual QString moveUp() const = 0;
    [[nodiscard]] virtual QString moveDown() const = 0;
    [[nodiscard]] virtual QString ruleSegmentsDescription() const = 0;

    // The catalogue of the language in force.
    [[nodiscard]] static const NotesTexts &of(const AppLocalizations &l10n);
};

} // namespace zevrin
