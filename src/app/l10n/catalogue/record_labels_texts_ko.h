/*
 * Supplies the Korean names for event kinds and record fields, as bare nouns without particles.
 */
#pragma once

#include "l10n/catalogue/record_labels_texts.h"

namespace zevrin {

class RecordLabelTextsKo : public virtual RecordLabelTexts
{
public:
    // The three event names also appear in guideSchedule() of HomeTextsKo, so a changed term has
    // to be changed there too.
    QString eventBirthday() const override { return QStringLiteral("생일"); }
    QString eventAnniversary() const override { return QStringLiteral("기념일"); }
    QString eventDueDate() const override { return QStringLiteral("만기일"); }
    QString fieldTitle() const override { return QStringLiteral("제목"); }
    QString fieldSite() const override { return QStringLiteral("사이트"); }
    QString fieldLoginId() const override { return QStringLiteral("아이디"); }
    QString fieldNote() const override { return QStringLiteral("내용"); }
    QString fieldAttachments() const override { return QStringLiteral("첨부 파일"); }
    // Uses 사진, the same word as the image format message in InputRuleTextsKo.
    QString fieldImages() const override { return QStringLiteral("사진"); }
    QString fieldDate() const override { return QStringLiteral("날짜"); }
};

} // namespace zevrin
