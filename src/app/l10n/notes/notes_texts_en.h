/*
 * Supplies the English wording for notes through methods that override NotesTexts, so a caller
 * holding the base type gets English without knowing the language. The class has no data members
 * and its methods are const, so a result depends on the arguments alone and calls may come in any
 * order. Fixed texts come straight from QStringLiteral, which builds the string data at compile
 * time; texts with a %1 marker are filled by QString::arg on the call. Because override needs a
 * matching virtual in the base, a new text has to be declared there first. Some literals hold
 * characters outside ASCII, so the source must stay UTF-8.
 */
#pragma once

#include "l10n/notes/notes_texts.h"

namespace zevrin {

// English.
class NotesTextsEn final : public NotesTexts
{
public:
    // The searched fields are named in plain text, so a change in what a search covers has to be
    // carried over here by hand.
    QString searchHint() const override { return QStringLiteral("Search title, content"); }
    QString clear() const override { return QStringLiteral("Clear"); }
    QString resultsCount(int count) const override
    {
        // Only exactly 1 takes the singular, which is a complete literal and skips arg. Everything
        // else, 0 included, takes the plural: 0 gives "0 results" and 5 gives "5 results".
        return count == 1 ? QStringLiteral("1 result") : QStringLiteral("%1 results").arg(count);
    }
    // The word "total" does not change with the number, so no singular branch is needed: 1 gives
    // "1 total".
    QString totalCount(int count) const override { return QStringLiteral("%1 total").arg(count); }
    QString noResults() const override { return QStringLiteral("No results"); }
    // Says that nothing is stored, while noResults() reads as a search that matched nothing.
    // Swapping the two would tell a user who has memos that there are none.
    QString noItemsSaved() const override { return QStringLiteral("No items saved"); }
    QString memoListName() const override { return QStringLiteral("Memo list"); }
    QString memoListDescription() const override
    {
        // The shortcuts are only described here, not bound, so this sentence and the key handling
        // have to change together.
        return QStringLiteral("Enter opens the selected memo; Ctrl+C copies its password");
    }
    QString notesPlaceholder() const override { return QStringLiteral("Notes"); }
    QString all() const override { return QStringLiteral("All"); }
    QString uncategorized() const override { return QStringLiteral("Uncategorized"); }
    QString manageCategories() const override { return QStringLiteral("Manage categories"); }
    QString sort() const override { return QStringLiteral("Sort"); }
    QString newestFirst() const override { return QStringLiteral("Newest first"); }
    QString oldestFirst() const override { return QStringLiteral("Oldest first"); }
    // The range is written with an en dash, not a hyphen, and titleZA() does the same. Code that
    // looks for the label must use the same character.
    QString titleAZ() const override { return QStringLiteral("Title A–Z"); }
    QString titleZA() const override { return QStringLiteral("Title Z–A"); }
    QString listView() const override { return QStringLiteral("List view"); }
    QString gridView() const override { return QStringLiteral("Grid view"); }
    QString categoryFilterName() const override { return QStringLiteral("Category filter"); }
    QString tagFilterName() const override { return QStringLiteral("Tag filter"); }
    QString removeTagFilter() const override { return QStringLiteral("Remove tag filter"); }
    QString categoryDeleteNote() const override
    {
        // The target name is typed into the sentence instead of being taken from uncategorized(),
        // so renaming that category means editing both texts.
        return QStringLiteral("Deleting a category moves its items to Uncategorized.");
    }
    QString edit() const override { return QStringLiteral("Edit"); }
    // The trailing underscore is there because delete is a C++ keyword and cannot name a method;
    // export_() has one for the same reason.
    QString delete_() const override { return QStringLiteral("Delete"); }
    QString editCategoryNamed(const QString &name) const override
    {
        // The escaped quotes belong to the text and mark where the name starts and ends: Work
        // gives Edit category "Work". An empty name leaves a bare pair of quotes.
        return QStringLiteral("Edit category \"%1\"").arg(name);
    }
    QString deleteCategoryNamed(const QString &name) const override
    {
        return QStringLiteral("Delete category \"%1\"").arg(name);
    }
    QString newCategoryName() const override { return QStringLiteral("New category name"); }
    QString add() const override { return QStringLiteral("Add"); }
    QString nameInUse() const override { return QStringLiteral("This name is already in use"); }
    QString save() const override { return QStringLiteral("Save"); }
    // The plus is the full-width character and the ellipsis is a single character, so neither
    // equals its ASCII spelling. newCategoryTitle() has the same words without these marks.
    QString newCategoryItem() const override { return QStringLiteral("＋ New category…"); }
    QString addMemo() const override { return QStringLiteral("Add memo"); }
    QString editMemo() const override { return QStringLiteral("Edit memo"); }
    QString titleLabel() const override { return QStringLiteral("Title"); }
    QString titleHint() const override { return QStringLiteral("e.g., MyBank online banking"); }
    QString contentLabel() const override { return QStringLiteral("Content / Memo"); }
    QString contentHint() const override { return QStringLiteral("Freely note your ID, remarks, etc."); }
    QString enterPassword() const override { return QStringLiteral("Enter password"); }
    QString suggest() const override { return QStringLiteral("Suggest"); }
    QString copy() const override { return QStringLiteral("Copy"); }
    QString editPassword() const override { return QStringLiteral("Edit password"); }
    QString copyPassword() const override { return QStringLiteral("Copy password"); }
    QString newPassword() const override { return QStringLiteral("New password"); }
    QString saveChange() const override { return QStringLiteral("Save change"); }
    QString categoryLabel() const override { return QStringLiteral("Category"); }
    QString site() const override { return QStringLiteral("Site"); }
    QString photo() const override { return QStringLiteral("Photo"); }
    QString event() const override { return QStringLiteral("Event"); }
    QString file() const override { return QStringLiteral("File"); }
    QString back() const override { return QStringLiteral("Back"); }
    QString deleteTitle() const override { return QStringLiteral("Delete?"); }
    QString deleteQuestion(const QString &title) const override { return QStringLiteral("Delete \"%1\"?").arg(title); }
    // Names both fields at once, so the one message fits whether the title, the content or both
    // are missing.
    QString titleContentRequired() const override { return QStringLiteral("Title and content are required"); }
    QString copiedClears(int seconds) const override
    {
        // The letter after the marker is the unit: arg reads only digits after the percent sign,
        // so 30 gives "in 30s". This text clears nothing itself; the caller has to pass the delay
        // it really uses.
        return QStringLiteral("Copied · clears from clipboard in %1s").arg(seconds);
    }
    QString siteHint() const override { return QStringLiteral("e.g., https://www.example.com"); }
    QString openSite() const override { return QStringLiteral("Open site"); }
    QString couldntOpenSite() const override { return QStringLiteral("Couldn't open the site."); }
    // Formats and size are fixed words with no link to a constant, so a new limit must be entered
    // here as well. fileRemark() repeats the 10MB and adds "each" to make it a limit per file.
    QString photoRemark() const override { return QStringLiteral("jpg, png · up to 10MB"); }
    QString addPhoto() const override { return QStringLiteral("Add photo"); }
    QString chooseFromGallery() const override { return QStringLiteral("Choose from gallery"); }
    QString takePhoto() const override { return QStringLiteral("Take a photo"); }
    QString couldntLoadImage() const override { return QStringLiteral("Couldn't load the image"); }
    QString removeAttachment() const override { return QStringLiteral("Remove"); }
    QString removeAttachmentNamed(const QString &name) const override
    {
        // Adds the attachment's name to the plain removeAttachment() wording, which lets several
        // attachments be told apart.
        return QStringLiteral("Remove \"%1\"").arg(name);
    }
    QString eventType() const override { return QStringLiteral("Event type"); }
    QString anniversaryYearly() const override { return QStringLiteral("Anniversary (yearly)"); }
    QString selectDate() const override { return QStringLiteral("Select date"); }
    QString oneTime() const override { return QStringLiteral("One-time"); }
    QString repeatsYearly() const override { return QStringLiteral("Repeats yearly"); }
    QString solar() const override { return QStringLiteral("Solar"); }
    QString lunar() const override { return QStringLiteral("Lunar"); }
    QString alarmsMultiple() const override { return QStringLiteral("Alarms (multiple allowed)"); }
    // The amount is part of the literal, not an argument, so month, week and day each have their
    // own method. Another interval needs a new method in the base and in each language.
    QString oneMonthBefore() const override { return QStringLiteral("1 month before"); }
    QString oneWeekBefore() const override { return QStringLiteral("1 week before"); }
    QString oneDayBefore() const override { return QStringLiteral("1 day before"); }
    QString fileRemark() const override { return QStringLiteral("up to 10MB each"); }
    // The 5 is typed by hand and counts PDF, JPG, PNG, ZIP and RAR singly, although the slashes
    // make three groups. Adding or dropping a format changes the number too.
    QString fiveFormats() const override { return QStringLiteral("5 formats: PDF, JPG/PNG, ZIP/RAR"); }
    QString tapToChooseFiles() const override { return QStringLiteral("Tap to choose files"); }
    QString export_() const override { return QStringLiteral("Export"); }
    QString fileSaved() const override { return QStringLiteral("File saved."); }
    QString couldNotExport() const override { return QStringLiteral("Could not export the file."); }
    QString fileProblem(const QString &name, const QString &reason) const override
    {
        // The two-argument arg fills both markers in one pass, so a name that itself contains %2
        // is kept as it is and does not take in the reason.
        return QStringLiteral("%1: %2").arg(name, reason);
    }
    QString created() const override { return QStringLiteral("Created"); }
    QString lastModified() const override { return QStringLiteral("Last modified"); }
    QString viewEditHistory() const override { return QStringLiteral("View edit history"); }
    QString updateHistory() const override { return QStringLiteral("Update history"); }
    QString previousPassword() const override { return QStringLiteral("Previous password"); }
    QString view() const override { return QStringLiteral("View"); }
    QString viewPreviousPassword() const override { return QStringLiteral("View previous password"); }
    QString copyPreviousPassword() const override { return QStringLiteral("Copy previous password"); }
    QString suggestedPassword() const override { return QStringLiteral("Suggested password"); }
    QString ruleBasedSite(const QString &site, int year, int month) const override
    {
        // Each arg call fills the lowest marker still left, so the order site, year, month must
        // follow the numbering. The inner arg pads the month to width 2 in base 10 with zeros: 4
        // becomes "04" and 11 stays "11". The year is not padded.
        return QStringLiteral("Rule-based · site: %1 · %2-%3")
            .arg(site)
            .arg(year)
            .arg(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    }
    QString adjustedSlightly() const override
    {
        return QStringLiteral("Adjusted slightly to meet the character policy");
    }
    QString apply() const override { return QStringLiteral("Apply"); }
    QString enterBaseWord() const override { return QStringLiteral("Enter base word"); }
    QString baseWordHint() const override { return QStringLiteral("Your habitual root word"); }
    QString defineRuleFirst() const override { return QStringLiteral("Define a password rule first"); }
    QString ruleInfo() const override
    {
        // The compiler joins the two adjacent literals into one string. The space after the dash
        // at the end of the first piece is needed, or the dash would touch "you".
        return QStringLiteral("Used only for suggestions and stored encrypted on this device. Zevrin only suggests — "
                              "you decide what to save.");
    }
    QString createRule() const override { return QStringLiteral("Create rule"); }
    // The error text goes in unchanged, so its language is whatever the caller passes. An empty
    // error leaves the message ending in a colon and a space.
    QString changeFailed(const QString &error) const override { return QStringLiteral("Change failed: %1").arg(error); }
    QString memoGoneMeanwhile() const override
    {
        // States two facts, that the memo was deleted and that the save was dropped, so it fits
        // only a path that wrote nothing back.
        return QStringLiteral("This memo was deleted elsewhere in the meantime; it was not saved again.");
    }
    QString memoChangedTitle() const override { return QStringLiteral("Changed elsewhere"); }
    QString memoChangedQuestion() const override
    {
        // Agreeing replaces the change made elsewhere; overwrite() is the matching label for that
        // answer.
        return QStringLiteral(
            "This memo was changed elsewhere after you opened it. Save your version over that change?");
    }
    QString overwrite() const override { return QStringLiteral("Overwrite"); }
    QString discardDraftTitle() const override { return QStringLiteral("Discard changes?"); }
    QString discardDraftQuestion() const override
    {
        // A statement, not a question: discardDraftTitle() asks and this gives the reason, so the
        // two need each other. keepEditing() and discardDraft() word the two answers.
        return QStringLiteral("This memo has changes that are not saved yet.");
    }
    QString keepEditing() const override { return QStringLiteral("Keep editing"); }
    QString discardDraft() const override { return QStringLiteral("Discard"); }
    // The text says "use" where the method name says view, so it also suits copying the password.
    QString verifyToViewPassword() const override { return QStringLiteral("Verify it's you to use this password"); }
    QString passwordNotVerified() const override
    {
        return QStringLiteral("Verification failed; the password stays hidden.");
    }
    QString couldNotOpenFile() const override { return QStringLiteral("Could not open the file."); }
    QString fileSize(const QString &amount, const QString &unit) const override
    {
        // No space separates the parts: "2.5" and "MB" give "2.5MB", in line with the "10MB" in
        // the remarks. Both are strings, so rounding and the choice of unit happen before the
        // call.
        return QStringLiteral("%1%2").arg(amount, unit);
    }
    QString passwordRule() const override { return QStringLiteral("Password rule"); }
    QString baseWord() const override { return QStringLiteral("Base word"); }
    QString dontStore() const override { return QStringLiteral("Don't store on this device (enter when generating)"); }
    QString uppercasePosition() const override { return QStringLiteral("Uppercase position"); }
    QString uppercasePositionChoice(const QString &choice) const override
    {
        // The choice should already be English text: passing the result of caseFront() gives
        // "Uppercase position: Front".
        return QStringLiteral("Uppercase position: %1").arg(choice);
    }
    QString caseNone() const override { return QStringLiteral("None"); }
    QString caseFront() const override { return QStringLiteral("Front"); }
    QString caseMiddle() const override { return QStringLiteral("Middle"); }
    QString caseEnd() const override { return QStringLiteral("End"); }
    QString compositionOrder() const override { return QStringLiteral("Composition order (drag to reorder)"); }
    // Has the same words as baseWord() but is a separate entry, so rewording one leaves the other
    // unchanged.
    QString segmentBase() const override { return QStringLiteral("Base word"); }
    QString segmentDigits() const override { return QStringLiteral("Digits"); }
    QString segmentSymbol() const override { return QStringLiteral("Symbol"); }
    QString segmentSite() const override { return QStringLiteral("Site tag"); }
    QString digitsYYYY() const override { return QStringLiteral("Year (YYYY)"); }
    QString digitsYY() const override { return QStringLiteral("Year (YY)"); }
    QString digitsMM() const override { return QStringLiteral("Month (MM)"); }
    QString digitsMMYY() const override { return QStringLiteral("Month+Year (MMYY)"); }
    QString digitsFixed() const override { return QStringLiteral("Fixed digits"); }
    // Singular form, meant for a count of 1; firstLettersPlural() is for other counts. Neither
    // method checks the number, so the caller makes the choice.
    QString firstLetters(int count) const override { return QStringLiteral("First %1 letter").arg(count); }
    QString firstLettersPlural(int count) const override { return QStringLiteral("First %1 letters").arg(count); }
    QString lowercase() const override { return QStringLiteral("lowercase"); }
    // This word and lowercase() are each written in the case they name, so changing the capitals
    // would spoil the label.
    QString uppercase() const override { return QStringLiteral("UPPERCASE"); }
    QString preview() const override { return QStringLiteral("Preview"); }
    // Ends in a comma and a space because it reads as a lead-in, ready for more text directly
    // after it. Trimming it would run the two together.
    QString previewSample() const override { return QStringLiteral("e.g. facebook, "); }
    QString ruleSaved() const override { return QStringLiteral("Rule saved"); }
    QString dragToReorder() const override { return QStringLiteral("Drag to reorder"); }
    QString moveUp() const override { return QStringLiteral("Move up"); }
    QString moveDown() const override { return QStringLiteral("Move down"); }
    QString ruleSegmentsDescription() const override
    {
        return QStringLiteral("Alt+Up and Alt+Down move the selected segment");
    }
    QString newCategoryTitle() const override { return QStringLiteral("New category"); }
};

} // namespace zevrin
