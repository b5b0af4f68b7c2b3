/*
 * Supplies the Japanese names for event kinds and record fields, as bare nouns without particles
 * or sentence endings.
 */
#pragma once

#include "l10n/catalogue/record_labels_texts.h"

namespace zevrin {

class RecordLabelTextsJa : public virtual RecordLabelTexts
{
public:
    // The three event names also appear in guideSchedule() of HomeTextsJa, so a changed term has
    // to be changed there too.
    QString eventBirthday() const override { return QStringLiteral("誕生日"); }
    QString eventAnniversary() const override { return QStringLiteral("記念日"); }
    QString eventDueDate() const override { return QStringLiteral("期限"); }
    QString fieldTitle() const override { return QStringLiteral("タイトル"); }
    QString fieldSite() const override { return QStringLiteral("サイト"); }
    QString fieldLoginId() const override { return QStringLiteral("ログインID"); }
    // Means "content", which keeps the field distinct from メモ, the section label.
    QString fieldNote() const override { return QStringLiteral("内容"); }
    QString fieldAttachments() const override { return QStringLiteral("添付ファイル"); }
    QString fieldImages() const override { return QStringLiteral("画像"); }
    QString fieldDate() const override { return QStringLiteral("日付"); }
};

} // namespace zevrin
