/*
 * Supplies the Vietnamese wording for the schedule screens through overrides of ScheduleTexts,
 * with no fields added. Most of the work is in fixed strings; the methods with parameters place
 * numbers and ready-made texts at numbered markers. Word order differs from the parameter order in
 * places: lunar dates are written day before month, and the leap word follows the month. When
 * editing such a method, check which argument each arg call fills, since swapped integers still
 * compile. calendarDay and advanceReminder are the two methods that choose between texts.
 */
#pragma once

#include "l10n/schedule/schedule_texts.h"

namespace zevrin {

// Literals contain accented letters outside ASCII, so the source has to stay in UTF-8 for them to
// reach the screen intact.
class ScheduleTextsVi : public ScheduleTexts
{
public:
    QString title() const override { return QStringLiteral("Lịch"); }
    QString addSchedule() const override { return QStringLiteral("Thêm sự kiện"); }
    QString editSchedule() const override { return QStringLiteral("Sửa sự kiện"); }
    QString viewList() const override { return QStringLiteral("Danh sách"); }
    QString viewMonth() const override { return QStringLiteral("Tháng"); }
    QString viewWeek() const override { return QStringLiteral("Tuần"); }
    QString viewDay() const override { return QStringLiteral("Ngày"); }
    QString filterAll() const override { return QStringLiteral("Tất cả"); }
    QString kindAnniversary() const override { return QStringLiteral("Ngày kỷ niệm"); }
    QString kindExpiry() const override { return QStringLiteral("Hạn chót"); }
    QString kindBirthday() const override { return QStringLiteral("Sinh nhật"); }
    QString emptyTitle() const override { return QStringLiteral("Chưa có lời nhắc nào"); }
    QString emptyBody() const override
    {
        return QStringLiteral("Hãy thêm một sự kiện lặp lại, chẳng hạn như sinh nhật.");
    }
    // Lower case here, while lunar() returns the same words with a capital, so the two are not
    // interchangeable on screen.
    QString lunarMark() const override { return QStringLiteral("âm lịch"); }
    // A one-letter sign, unlike the full word "nhuận" that the leap date and leap month methods
    // put after the number.
    QString leapPrefix() const override { return QStringLiteral("N"); }
    QString scheduleAdded() const override { return QStringLiteral("Đã thêm sự kiện"); }
    QString deleteAction() const override { return QStringLiteral("Xóa"); }
    QString save() const override { return QStringLiteral("Lưu"); }
    QString fieldTitle() const override { return QStringLiteral("Tiêu đề"); }
    QString fieldNotes() const override { return QStringLiteral("Nội dung"); }
    QString selectDate() const override { return QStringLiteral("Chọn ngày"); }
    QString eventType() const override { return QStringLiteral("Loại sự kiện"); }
    QString repeat() const override { return QStringLiteral("Lặp lại"); }
    QString oneTime() const override { return QStringLiteral("Một lần"); }
    QString repeatsYearly() const override { return QStringLiteral("Lặp lại hằng năm"); }
    QString solar() const override { return QStringLiteral("Dương lịch"); }
    QString lunar() const override { return QStringLiteral("Âm lịch"); }
    QString alarms() const override { return QStringLiteral("Lời nhắc (có thể chọn nhiều)"); }
    QString oneMonthBefore() const override { return QStringLiteral("Trước 1 tháng"); }
    QString oneWeekBefore() const override { return QStringLiteral("Trước 1 tuần"); }
    QString oneDayBefore() const override { return QStringLiteral("Trước 1 ngày"); }
    QString extrasNote() const override
    {
        return QStringLiteral("Mục này còn chứa mật khẩu, tệp đính kèm hoặc thông tin khác ngoài sự kiện.");
    }
    QString fullEditor() const override { return QStringLiteral("Trình sửa đầy đủ"); }
    QString unsavedDraftTitle() const override { return QStringLiteral("Lưu các thay đổi?"); }
    QString leaveDraftQuestion() const override
    {
        // The question offers saving or dropping the changes, and its last words echo the label in
        // discardChanges(), so reword them as a pair.
        return QStringLiteral("Sự kiện này có thay đổi chưa được lưu. Lưu lại trước khi rời đi, hay bỏ các thay đổi?");
    }
    QString fullEditorDraftQuestion() const override
    {
        // Names the full editor as fullEditor() does; a new name for that screen has to be entered
        // in both places.
        return QStringLiteral(
            "Sự kiện này có thay đổi chưa được lưu. Lưu lại trước khi mở trình sửa đầy đủ, hay bỏ các thay đổi?");
    }
    QString discardChanges() const override { return QStringLiteral("Bỏ thay đổi"); }
    QString removeSchedule() const override { return QStringLiteral("Gỡ sự kiện"); }
    QString titleAndContentRequired() const override { return QStringLiteral("Cần nhập tiêu đề và nội dung"); }
    // Ends in a colon and a blank because the detail is appended outside this class.
    QString changeFailed() const override { return QStringLiteral("Không thay đổi được: "); }
    QString lunarDayTooLate() const override
    {
        return QStringLiteral("Tháng âm lịch chỉ có 29 hoặc 30 ngày. Hãy chọn ngày khác.");
    }
    QString deleteQuestionTitle() const override { return QStringLiteral("Xóa?"); }
    QString removeScheduleBody() const override
    {
        // Tells the user that the item becomes a note again with its content and attachments kept,
        // which the removal itself has to honour.
        return QStringLiteral("Bỏ ngày và chuyển mục này về Ghi chú. Nội dung và tệp đính kèm vẫn được giữ.");
    }
    QString continueAction() const override { return QStringLiteral("Tiếp tục"); }
    QString scheduleRemoved() const override { return QStringLiteral("Đã gỡ sự kiện"); }
    QString cancel() const override { return QStringLiteral("Hủy"); }
    QString deleteQuestion(const QString &title) const override { return QStringLiteral("Xóa \"%1\"?").arg(title); }
    QString back() const override { return QStringLiteral("Quay lại"); }
    QString previousDay() const override { return QStringLiteral("Ngày trước"); }
    QString nextDay() const override { return QStringLiteral("Ngày sau"); }
    QString calendarDay(const QString &day, int events) const override
    {
        // With no events the day text is returned as it came, without a comma or a "0 sự kiện".
        if (events == 0)
            return day;
        // Vietnamese nouns do not change for number, so one pattern serves every count: 1 gives "1
        // sự kiện" and 4 gives "4 sự kiện".
        return QStringLiteral("%1, %2 sự kiện").arg(day).arg(events);
    }
    QString cardName(const QString &title, const QString &when, const QString &countdown) const override
    {
        // One arg call with three texts replaces the markers together, so marker-like characters
        // in the title are not filled with the later values.
        return QStringLiteral("%1, %2, %3").arg(title, when, countdown);
    }
    // The parameters come month first but the date reads day first, which is why day is passed to
    // arg before month: lunarDate(8, 15) gives "Âm lịch 15/8".
    QString lunarDate(int month, int day) const override { return QStringLiteral("Âm lịch %1/%2").arg(day).arg(month); }
    QString lunarLeapDate(int month, int day) const override
    {
        // Day again goes in first, and the leap word closes the date: month 4, day 1 gives "Âm
        // lịch 1/4 nhuận".
        return QStringLiteral("Âm lịch %1/%2 nhuận").arg(day).arg(month);
    }
    QString lunarPickerTitle() const override { return QStringLiteral("Chọn ngày âm lịch"); }
    QString lunarYear() const override { return QStringLiteral("Năm âm lịch"); }
    QString lunarMonth() const override { return QStringLiteral("Tháng âm lịch"); }
    QString lunarDays() const override { return QStringLiteral("Các ngày trong tháng âm lịch"); }
    QString lunarMonthName(int month) const override { return QStringLiteral("Tháng %1").arg(month); }
    // The leap word stands after the number, so this name cannot be built by putting a prefix
    // before lunarMonthName(); month 6 gives "Tháng 6 nhuận".
    QString lunarLeapMonthName(int month) const override { return QStringLiteral("Tháng %1 nhuận").arg(month); }
    QString lunarDayName(int day, const QString &solarDate) const override
    {
        // Joins both calendars in one text: day 15 with "17/9" gives "Ngày 15, dương lịch 17/9".
        return QStringLiteral("Ngày %1, dương lịch %2").arg(day).arg(solarDate);
    }
    QString solarDateIs(const QString &solarDate) const override
    {
        return QStringLiteral("Dương lịch: %1").arg(solarDate);
    }
    QString advanceReminder(const QString &title, int days, const QString &date) const override
    {
        // Only the value 1 has its own phrase; 0 or a negative number would be printed in the
        // counted sentence, so the caller must pass a sensible distance.
        if (days == 1)
            return QStringLiteral("Ngày mai (%1): %2").arg(date, title);
        // Seven days, date "25/12" and title "X" give "Còn 7 ngày (25/12): X"; the title comes
        // last although it is the first parameter.
        return QStringLiteral("Còn %1 ngày (%2): %3").arg(days).arg(date, title);
    }
};

} // namespace zevrin
