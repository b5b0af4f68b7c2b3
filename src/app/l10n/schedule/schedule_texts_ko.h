/*
 * Supplies the Korean wording for the schedule screens, again as overrides of ScheduleTexts that
 * keep no fields of their own. Labels, questions and notices are fixed strings; names, dates and
 * counts are fitted into a sentence with QString::arg at the moment of the call. The caller picks
 * the method that suits the case, such as leap or ordinary month, and passes dates already
 * formatted. Two methods decide something themselves: calendarDay drops the count when it is zero,
 * and advanceReminder has its own phrase for tomorrow.
 */
#pragma once

#include "l10n/schedule/schedule_texts.h"

namespace zevrin {

// The sentences share one polite, informal style ending in 요, so a new message should follow it to
// read as part of the same set.
class ScheduleTextsKo : public ScheduleTexts
{
public:
    QString title() const override { return QStringLiteral("일정"); }
    QString addSchedule() const override { return QStringLiteral("일정 추가"); }
    QString editSchedule() const override { return QStringLiteral("일정 수정"); }
    QString viewList() const override { return QStringLiteral("목록"); }
    QString viewMonth() const override { return QStringLiteral("월"); }
    QString viewWeek() const override { return QStringLiteral("주"); }
    QString viewDay() const override { return QStringLiteral("일"); }
    QString filterAll() const override { return QStringLiteral("전체"); }
    QString kindAnniversary() const override { return QStringLiteral("기념일"); }
    QString kindExpiry() const override { return QStringLiteral("만기일"); }
    QString kindBirthday() const override { return QStringLiteral("생일"); }
    QString emptyTitle() const override { return QStringLiteral("아직 알림이 없어요"); }
    QString emptyBody() const override { return QStringLiteral("생일처럼 매년 돌아오는 일정을 추가해 보세요."); }
    QString lunarMark() const override { return QStringLiteral("음력"); }
    // Written directly before the month number, as in "윤4월". The leap methods below spell it out
    // in their own literals and do not call this one.
    QString leapPrefix() const override { return QStringLiteral("윤"); }
    QString scheduleAdded() const override { return QStringLiteral("일정을 추가했어요"); }
    QString deleteAction() const override { return QStringLiteral("삭제"); }
    QString save() const override { return QStringLiteral("저장"); }
    QString fieldTitle() const override { return QStringLiteral("제목"); }
    QString fieldNotes() const override { return QStringLiteral("내용"); }
    QString selectDate() const override { return QStringLiteral("날짜 선택"); }
    QString eventType() const override { return QStringLiteral("일정 종류"); }
    QString repeat() const override { return QStringLiteral("반복"); }
    QString oneTime() const override { return QStringLiteral("한 번"); }
    QString repeatsYearly() const override { return QStringLiteral("매년 반복"); }
    QString solar() const override { return QStringLiteral("양력"); }
    QString lunar() const override { return QStringLiteral("음력"); }
    QString alarms() const override { return QStringLiteral("알림(여러 개 선택 가능)"); }
    QString oneMonthBefore() const override { return QStringLiteral("1개월 전"); }
    QString oneWeekBefore() const override { return QStringLiteral("1주 전"); }
    QString oneDayBefore() const override { return QStringLiteral("1일 전"); }
    QString extrasNote() const override
    {
        return QStringLiteral("이 항목에는 비밀번호, 첨부 파일 등 일정 외의 정보도 있어요.");
    }
    // Names the destination as the memo screen. fullEditorDraftQuestion uses the same name, so the
    // two need to be reworded together.
    QString fullEditor() const override { return QStringLiteral("메모 화면에서 수정"); }
    QString unsavedDraftTitle() const override { return QStringLiteral("변경 사항을 저장할까요?"); }
    QString leaveDraftQuestion() const override
    {
        return QStringLiteral("이 일정에 저장하지 않은 변경 사항이 있어요. 나가기 전에 저장할까요, 버릴까요?");
    }
    QString fullEditorDraftQuestion() const override
    {
        return QStringLiteral(
            "이 일정에 저장하지 않은 변경 사항이 있어요. 메모 화면으로 가기 전에 저장할까요, 버릴까요?");
    }
    QString discardChanges() const override { return QStringLiteral("버리기"); }
    QString removeSchedule() const override { return QStringLiteral("일정 해제"); }
    QString titleAndContentRequired() const override { return QStringLiteral("제목과 내용을 입력해 주세요"); }
    // The blank after the colon is part of the text: the caller appends the detail directly, and
    // without it the two would run together.
    QString changeFailed() const override { return QStringLiteral("변경하지 못했어요: "); }
    // A lunar month has 29 or 30 days, so day 30 does not exist in every month. The message asks
    // for another day and does not suggest that the date was adjusted.
    QString lunarDayTooLate() const override
    {
        return QStringLiteral("음력 한 달은 29일이나 30일이에요. 다른 날을 골라 주세요.");
    }
    QString deleteQuestionTitle() const override { return QStringLiteral("삭제할까요?"); }
    QString removeScheduleBody() const override
    {
        return QStringLiteral("날짜를 지우고 메모로 되돌려요. 내용과 첨부 파일은 그대로 남아요.");
    }
    QString continueAction() const override { return QStringLiteral("계속"); }
    QString scheduleRemoved() const override { return QStringLiteral("일정을 해제했어요"); }
    QString cancel() const override { return QStringLiteral("취소"); }
    QString deleteQuestion(const QString &title) const override
    {
        // The object particle 을 follows the fixed word 항목 and not the title, so the grammar holds
        // whatever sound the title ends in. Title "A" gives "\"A\" 항목을 삭제할까요?".
        return QStringLiteral("\"%1\" 항목을 삭제할까요?").arg(title);
    }
    QString back() const override { return QStringLiteral("뒤로"); }
    QString previousDay() const override { return QStringLiteral("이전 날"); }
    QString nextDay() const override { return QStringLiteral("다음 날"); }
    QString calendarDay(const QString &day, int events) const override
    {
        // Zero events leave only the day text, so an empty day is not announced with a count.
        if (events == 0)
            return day;
        // The counter 개 needs no plural form, so 1 and 5 share one pattern: "5일" with 2 events
        // gives "5일, 일정 2개".
        return QStringLiteral("%1, 일정 %2개").arg(day).arg(events);
    }
    QString cardName(const QString &title, const QString &when, const QString &countdown) const override
    {
        // All three texts go in with one arg call, which does not rescan what it has inserted; a
        // percent sign and digit in the title therefore stay untouched.
        return QStringLiteral("%1, %2, %3").arg(title, when, countdown);
    }
    QString lunarDate(int month, int day) const override
    {
        return QStringLiteral("음력 %1월 %2일").arg(month).arg(day);
    }
    // Same parameter order as lunarDate, month before day: 4 and 1 give "음력 윤4월 1일".
    QString lunarLeapDate(int month, int day) const override
    {
        return QStringLiteral("음력 윤%1월 %2일").arg(month).arg(day);
    }
    QString lunarPickerTitle() const override { return QStringLiteral("음력 날짜 선택"); }
    QString lunarYear() const override { return QStringLiteral("음력 연도"); }
    QString lunarMonth() const override { return QStringLiteral("음력 월"); }
    QString lunarDays() const override { return QStringLiteral("음력 날짜"); }
    QString lunarMonthName(int month) const override { return QStringLiteral("%1월").arg(month); }
    QString lunarLeapMonthName(int month) const override { return QStringLiteral("윤%1월").arg(month); }
    QString lunarDayName(int day, const QString &solarDate) const override
    {
        // The day number is filled in before the date text. Day 15 with "9월 17일" gives "15일, 양력 9월
        // 17일".
        return QStringLiteral("%1일, 양력 %2").arg(day).arg(solarDate);
    }
    QString solarDateIs(const QString &solarDate) const override { return QStringLiteral("양력 %1").arg(solarDate); }
    QString advanceReminder(const QString &title, int days, const QString &date) const override
    {
        // The date is still shown in brackets beside "tomorrow", so a reminder read late can be
        // placed correctly.
        if (days == 1)
            return QStringLiteral("내일(%1): %2").arg(date, title);
        // Marker order follows the sentence and not the parameter list: days, then date, then
        // title. Three days gives "3일 후(date): title".
        return QStringLiteral("%1일 후(%2): %3").arg(days).arg(date, title);
    }
};

} // namespace zevrin
