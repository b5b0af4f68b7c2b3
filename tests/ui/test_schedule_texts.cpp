/*
 * Runs every text of the Schedule section through one data-driven test. The data function turns
 * each text into a row holding a callable that takes a ScheduleTexts and gives back a string, so
 * plain texts and texts with arguments are checked by the same code. For each row the test builds
 * the English string first and then compares Korean, Japanese and Vietnamese with it. A separate
 * test pins the exact wording of the delete question in two languages, quotation marks included.
 */
#include "l10n/app_localizations_delegate.h"
#include "l10n/localization_context.h"
#include "l10n/schedule/schedule_texts.h"

#include <QTest>

#include <functional>

using namespace zevrin;
using namespace Qt::StringLiterals;

using Text = std::function<QString(const ScheduleTexts &)>;
// Lets QMetaType hold the callable, which is how Qt Test stores a column's values between the data
// function and QFETCH.
Q_DECLARE_METATYPE(Text)

// Every text of the Schedule section exists in every language, and the translated ones are not
// left in English.
class TestScheduleTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyLanguageHasEveryText_data()
    {
        QTest::addColumn<Text>("text");
        QTest::addColumn<bool>("translated");
        // The parameter type converts a pointer to a const member function into a callable taking
        // the object, so a text without arguments needs no lambda. A new text is covered once it
        // has a row here; `translated` defaults to true, which also demands that it differ from
        // English.
        const auto row = [](const char *name, Text text, bool translated = true) {
            QTest::newRow(name) << text << translated;
        };
        row("title", &ScheduleTexts::title);
        row("addSchedule", &ScheduleTexts::addSchedule);
        row("editSchedule", &ScheduleTexts::editSchedule);
        row("viewList", &ScheduleTexts::viewList);
        row("viewMonth", &ScheduleTexts::viewMonth);
        row("viewWeek", &ScheduleTexts::viewWeek);
        row("viewDay", &ScheduleTexts::viewDay);
        row("filterAll", &ScheduleTexts::filterAll);
        row("kindAnniversary", &ScheduleTexts::kindAnniversary);
        row("kindExpiry", &ScheduleTexts::kindExpiry);
        row("kindBirthday", &ScheduleTexts::kindBirthday);
        row("emptyTitle", &ScheduleTexts::emptyTitle);
        row("emptyBody", &ScheduleTexts::emptyBody);
        row("lunarMark", &ScheduleTexts::lunarMark);
        row("leapPrefix", &ScheduleTexts::leapPrefix);
        row("scheduleAdded", &ScheduleTexts::scheduleAdded);
        row("deleteAction", &ScheduleTexts::deleteAction);
        row("save", &ScheduleTexts::save);
        row("fieldTitle", &ScheduleTexts::fieldTitle);
        row("fieldNotes", &ScheduleTexts::fieldNotes);
        row("selectDate", &ScheduleTexts::selectDate);
        row("eventType", &ScheduleTexts::eventType);
        row("repeat", &ScheduleTexts::repeat);
        row("oneTime", &ScheduleTexts::oneTime);
        row("repeatsYearly", &ScheduleTexts::repeatsYearly);
        row("solar", &ScheduleTexts::solar);
        row("lunar", &ScheduleTexts::lunar);
        row("alarms", &ScheduleTexts::alarms);
        row("oneMonthBefore", &ScheduleTexts::oneMonthBefore);
        row("oneWeekBefore", &ScheduleTexts::oneWeekBefore);
        row("oneDayBefore", &ScheduleTexts::oneDayBefore);
        row("extrasNote", &ScheduleTexts::extrasNote);
        row("fullEditor", &ScheduleTexts::fullEditor);
        row("unsavedDraftTitle", &ScheduleTexts::unsavedDraftTitle);
        row("fullEditorDraftQuestion", &ScheduleTexts::fullEditorDraftQuestion);
        row("leaveDraftQuestion", &ScheduleTexts::leaveDraftQuestion);
        row("discardChanges", &ScheduleTexts::discardChanges);
        row("removeSchedule", &ScheduleTexts::removeSchedule);
        row("titleAndContentRequired", &ScheduleTexts::titleAndContentRequired);
        row("changeFailed", &ScheduleTexts::changeFailed);
        row("deleteQuestionTitle", &ScheduleTexts::deleteQuestionTitle);
        row("removeScheduleBody", &ScheduleTexts::removeScheduleBody);
        row("continueAction", &ScheduleTexts::continueAction);
        row("scheduleRemoved", &ScheduleTexts::scheduleRemoved);
        row("cancel", &ScheduleTexts::cancel);
        row("lunarDayTooLate", &ScheduleTexts::lunarDayTooLate);
        // A text with parameters can't be passed as a bare member pointer, since the test calls it
        // with the ScheduleTexts alone. The lambda fixes the arguments, the same for every
        // language, so a difference in the result comes from the wording.
        row("deleteQuestion", [](const ScheduleTexts &t) { return t.deleteQuestion(u"Mum"_s); });
        row("back", &ScheduleTexts::back);
        row("previousDay", &ScheduleTexts::previousDay);
        row("nextDay", &ScheduleTexts::nextDay);
        row("calendarDay", [](const ScheduleTexts &t) { return t.calendarDay(u"2 June 2025"_s, 2); });
        // Passing false leaves out the comparison with English: with these arguments a translation
        // may come out identical. The text must still be non-empty in all four languages.
        row(
            "cardName", [](const ScheduleTexts &t) { return t.cardName(u"Mum"_s, u"Jun 2"_s, u"D-1"_s); }, false);
        row("lunarDate", [](const ScheduleTexts &t) { return t.lunarDate(8, 15); });
        row("lunarLeapDate", [](const ScheduleTexts &t) { return t.lunarLeapDate(6, 15); });
        row("lunarPickerTitle", &ScheduleTexts::lunarPickerTitle);
        row("lunarYear", &ScheduleTexts::lunarYear);
        row("lunarMonth", &ScheduleTexts::lunarMonth);
        row("lunarDays", &ScheduleTexts::lunarDays);
        row("lunarMonthName", [](const ScheduleTexts &t) { return t.lunarMonthName(6); });
        row("lunarLeapMonthName", [](const ScheduleTexts &t) { return t.lunarLeapMonthName(6); });
        row("lunarDayName", [](const ScheduleTexts &t) { return t.lunarDayName(15, u"Sep 25"_s); });
        row("solarDateIs", [](const ScheduleTexts &t) { return t.solarDateIs(u"Sep 25"_s); });
        // The same method gets two rows, for 1 day and for 7 days ahead, so wording that depends
        // on the number of days is checked on both sides.
        row("advanceReminderTomorrow", [](const ScheduleTexts &t) { return t.advanceReminder(u"Mum"_s, 1, u"6/2"_s); });
        row("advanceReminderDays", [](const ScheduleTexts &t) { return t.advanceReminder(u"Mum"_s, 7, u"6/2"_s); });
    }
    void everyLanguageHasEveryText()
    {
        QFETCH(Text, text);
        QFETCH(bool, translated);
        // The context is a temporary that lives until the end of this statement, so the text is
        // taken out as a QString within it. English is the yardstick for the languages below and
        // is therefore checked for emptiness first.
        const QString english = text(ScheduleTexts::of(LocalizationContext(u"en"_s).tr()));
        QVERIFY(!english.isEmpty());
        // A failed check returns from the function, so a row reports the first language that
        // breaks it; the code in the message tells which one.
        for (const QString &code : {u"ko"_s, u"ja"_s, u"vi"_s}) {
            const QString local = text(ScheduleTexts::of(LocalizationContext(code).tr()));
            QVERIFY2(!local.isEmpty(), qPrintable(code));
            // Equality with the English string is the sign of an untranslated text. The message
            // adds the string itself, such as "vi: Save".
            if (translated)
                QVERIFY2(local != english, qPrintable(code + u": "_s + local));
        }
    }

    void deleteQuestionQuotesTheTitle()
    {
        // Whole sentences are compared because each language brings its own quotation marks:
        // straight double quotes in English, corner brackets in Japanese. The title has to appear
        // between them unchanged.
        QCOMPARE(ScheduleTexts::of(LocalizationContext(u"en"_s).tr()).deleteQuestion(u"Mum"_s), u"Delete \"Mum\"?"_s);
        QCOMPARE(ScheduleTexts::of(LocalizationContext(u"ja"_s).tr()).deleteQuestion(u"母"_s),
                 u"「母」を削除しますか？"_s);
    }
};

// Texts need no widgets, so this main creates a QCoreApplication and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestScheduleTexts)
#include "test_schedule_texts.moc"
