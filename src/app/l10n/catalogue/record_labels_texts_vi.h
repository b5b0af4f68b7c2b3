/*
 * Supplies the Vietnamese names for event kinds and record fields, as standalone labels with only
 * the first letter capitalised.
 */
#pragma once

#include "l10n/catalogue/record_labels_texts.h"

namespace zevrin {

class RecordLabelTextsVi : public virtual RecordLabelTexts
{
public:
    QString eventBirthday() const override { return QStringLiteral("Sinh nhật"); }
    QString eventAnniversary() const override { return QStringLiteral("Ngày kỷ niệm"); }
    // Matches "hạn chót" in guideSchedule() of HomeTextsVi; keep the two alike.
    QString eventDueDate() const override { return QStringLiteral("Hạn chót"); }
    QString fieldTitle() const override { return QStringLiteral("Tiêu đề"); }
    QString fieldSite() const override { return QStringLiteral("Trang web"); }
    // Means "login name", the same term guideNotes() in HomeTextsVi uses for site IDs.
    QString fieldLoginId() const override { return QStringLiteral("Tên đăng nhập"); }
    QString fieldNote() const override { return QStringLiteral("Nội dung"); }
    QString fieldAttachments() const override { return QStringLiteral("Tệp đính kèm"); }
    QString fieldImages() const override { return QStringLiteral("Ảnh"); }
    QString fieldDate() const override { return QStringLiteral("Ngày"); }
};

} // namespace zevrin
