/*
 * Supplies the Japanese wording for the schedule screens by overriding the text methods of
 * ScheduleTexts. Plain labels come back as fixed strings, while methods with parameters fill
 * numbered markers such as %1 through QString::arg. The class adds no fields, so a result depends
 * only on the arguments and calls may come in any order. Dates, titles and countdowns arrive as
 * ready-made text and are placed unchanged. Only calendarDay and advanceReminder branch, on a
 * count of zero and on a distance of one day.
 */
#pragma once

#include "l10n/schedule/schedule_texts.h"

namespace zevrin {

// Each method is marked override, so renaming or retyping one in ScheduleTexts breaks the build
// here instead of leaving a Japanese text silently unused.
class ScheduleTextsJa : public ScheduleTexts
{
public:
    QString title() const override { return QStringLiteral("予定"); }
    QString addSchedule() const override { return QStringLiteral("予定を追加"); }
    QString editSchedule() const override { return QStringLiteral("予定を編集"); }
    QString viewList() const override { return QStringLiteral("リスト"); }
    QString viewMonth() const override { return QStringLiteral("月"); }
    QString viewWeek() const override { return QStringLiteral("週"); }
    QString viewDay() const override { return QStringLiteral("日"); }
    QString filterAll() const override { return QStringLiteral("すべて"); }
    QString kindAnniversary() const override { return QStringLiteral("記念日"); }
    QString kindExpiry() const override { return QStringLiteral("期限"); }
    QString kindBirthday() const override { return QStringLiteral("誕生日"); }
    QString emptyTitle() const override { return QStringLiteral("まだ通知はありません"); }
    QString emptyBody() const override { return QStringLiteral("誕生日のように毎年繰り返す予定を追加しましょう。"); }
    QString lunarMark() const override { return QStringLiteral("旧暦"); }
    // The bare leap-month sign. lunarLeapDate and lunarLeapMonthName carry the same sign inside
    // their own literals, so a change here does not reach them.
    QString leapPrefix() const override { return QStringLiteral("閏"); }
    QString scheduleAdded() const override { return QStringLiteral("予定を追加しました"); }
    QString deleteAction() const override { return QStringLiteral("削除"); }
    QString save() const override { return QStringLiteral("保存"); }
    QString fieldTitle() const override { return QStringLiteral("タイトル"); }
    QString fieldNotes() const override { return QStringLiteral("内容"); }
    QString selectDate() const override { return QStringLiteral("日付を選択"); }
    QString eventType() const override { return QStringLiteral("予定の種類"); }
    QString repeat() const override { return QStringLiteral("繰り返し"); }
    QString oneTime() const override { return QStringLiteral("1回のみ"); }
    QString repeatsYearly() const override { return QStringLiteral("毎年繰り返す"); }
    QString solar() const override { return QStringLiteral("新暦"); }
    QString lunar() const override { return QStringLiteral("旧暦"); }
    QString alarms() const override { return QStringLiteral("通知（複数選択可）"); }
    QString oneMonthBefore() const override { return QStringLiteral("1か月前"); }
    QString oneWeekBefore() const override { return QStringLiteral("1週間前"); }
    QString oneDayBefore() const override { return QStringLiteral("1日前"); }
    QString extrasNote() const override
    {
        return QStringLiteral("この項目には、パスワードや添付ファイルなど予定以外の情報も含まれています。");
    }
    QString fullEditor() const override { return QStringLiteral("詳細エディター"); }
    QString unsavedDraftTitle() const override { return QStringLiteral("変更を保存しますか？"); }
    QString leaveDraftQuestion() const override
    {
        return QStringLiteral(
            "この予定には保存していない変更があります。閉じる前に保存しますか？それとも破棄しますか？");
    }
    QString fullEditorDraftQuestion() const override
    {
        return QStringLiteral(
            "この予定には保存していない変更があります。詳細エディターを開く前に保存しますか？それとも破棄しますか？");
    }
    QString discardChanges() const override { return QStringLiteral("破棄"); }
    QString removeSchedule() const override { return QStringLiteral("予定を解除"); }
    QString titleAndContentRequired() const override { return QStringLiteral("タイトルと内容を入力してください"); }
    // Takes no argument and ends in an open colon, so any detail has to be appended by the caller.
    // The full-width colon brings its own spacing, hence no trailing blank.
    QString changeFailed() const override { return QStringLiteral("変更できませんでした："); }
    QString lunarDayTooLate() const override
    {
        return QStringLiteral("旧暦の月は29日か30日です。別の日を選んでください。");
    }
    QString deleteQuestionTitle() const override { return QStringLiteral("削除しますか？"); }
    // The text promises that content and attachments survive, so it must stay true to what
    // removing a schedule does.
    QString removeScheduleBody() const override
    {
        return QStringLiteral("日付を外してメモに戻します。内容と添付ファイルはそのまま残ります。");
    }
    QString continueAction() const override { return QStringLiteral("続ける"); }
    QString scheduleRemoved() const override { return QStringLiteral("予定を解除しました"); }
    QString cancel() const override { return QStringLiteral("キャンセル"); }
    QString deleteQuestion(const QString &title) const override
    {
        return QStringLiteral("「%1」を削除しますか？").arg(title);
    }
    QString back() const override { return QStringLiteral("戻る"); }
    QString previousDay() const override { return QStringLiteral("前の日"); }
    QString nextDay() const override { return QStringLiteral("次の日"); }
    QString calendarDay(const QString &day, int events) const override
    {
        // A day without events is returned bare, with no "0件" after it. With day "5日" and events 3
        // the result is "5日、予定3件".
        if (events == 0)
            return day;
        return QStringLiteral("%1、予定%2件").arg(day).arg(events);
    }
    QString cardName(const QString &title, const QString &when, const QString &countdown) const override
    {
        // The three-argument arg fills all markers in one pass, so a title that itself contains
        // "%2" is kept as typed. Chained calls would take it for a marker.
        return QStringLiteral("%1、%2、%3").arg(title, when, countdown);
    }
    // Numbers are printed as given, without a range check: month 8, day 15 gives "旧暦8月15日".
    QString lunarDate(int month, int day) const override { return QStringLiteral("旧暦%1月%2日").arg(month).arg(day); }
    // There is no leap flag on lunarDate, so the caller must choose this method for a leap month;
    // month 4, day 1 gives "旧暦閏4月1日".
    QString lunarLeapDate(int month, int day) const override
    {
        return QStringLiteral("旧暦閏%1月%2日").arg(month).arg(day);
    }
    QString lunarPickerTitle() const override { return QStringLiteral("旧暦の日付を選択"); }
    QString lunarYear() const override { return QStringLiteral("旧暦の年"); }
    QString lunarMonth() const override { return QStringLiteral("旧暦の月"); }
    QString lunarDays() const override { return QStringLiteral("旧暦の日付"); }
    QString lunarMonthName(int month) const override { return QStringLiteral("%1月").arg(month); }
    QString lunarLeapMonthName(int month) const override { return QStringLiteral("閏%1月").arg(month); }
    QString lunarDayName(int day, const QString &solarDate) const override
    {
        return QStringLiteral("%1日、新暦%2").arg(day).arg(solarDate);
    }
    QString solarDateIs(const QString &solarDate) const override { return QStringLiteral("新暦：%1").arg(solarDate); }
    QString advanceReminder(const QString &title, int days, const QString &date) const override
    {
        // One day ahead reads as "tomorrow". Every other value, zero included, takes the counted
        // form below.
        if (days == 1)
            return QStringLiteral("明日（%1）：%2").arg(date, title);
        // arg(days) fills %1 first, and the two-argument call then fills the lowest markers left,
        // %2 and %3. Seven days, "12月25日" and "X" give "7日後（12月25日）：X".
        return QStringLiteral("%1日後（%2）：%3").arg(days).arg(date, title);
    }
};

} // namespace zevrin
