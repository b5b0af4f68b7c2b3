/*
 * Supplies the English names for event kinds and record fields, as short capitalised labels meant
 * to stand alone rather than inside a sentence.
 */
#pragma once

#include "l10n/catalogue/record_labels_texts.h"

namespace zevrin {

// Virtual inheritance lets a class that combines this with others deriving virtually from
// RecordLabelTexts hold a single such base, which these overrides then serve.
class RecordLabelTextsEn : public virtual RecordLabelTexts
{
public:
    QString eventBirthday() const override { return QStringLiteral("Birthday"); }
    QString eventAnniversary() const override { return QStringLiteral("Anniversary"); }
    QString eventDueDate() const override { return QStringLiteral("Due date"); }
    QString fieldTitle() const override { return QStringLiteral("Title"); }
    QString fieldSite() const override { return QStringLiteral("Site"); }
    QString fieldLoginId() const override { return QStringLiteral("Login ID"); }
    QString fieldNote() const override { return QStringLiteral("Notes"); }
    QString fieldAttachments() const override { return QStringLiteral("Attachments"); }
    QString fieldImages() const override { return QStringLiteral("Images"); }
    QString fieldDate() const override { return QStringLiteral("Date"); }
};

} // namespace zevrin
