/*
 * Supplies the English wording of the home shell: short navigation labels, a longer guide sentence
 * for each content section, and the lock and badge texts. All are fixed literals, so the length
 * shown never depends on user data.
 */
#pragma once

#include "l10n/catalogue/home_texts.h"

namespace zevrin {

class HomeTextsEn : public virtual HomeTexts
{
public:
    QString navNotes() const override { return QStringLiteral("Notes"); }
    QString navSchedule() const override { return QStringLiteral("Schedule"); }
    QString navArchive() const override { return QStringLiteral("Archive"); }
    QString navSettings() const override { return QStringLiteral("Settings"); }
    QString guideNotes() const override
    {
        // The compiler joins the two literals into one string. The space that ends the first keeps
        // "etc.)," and "and" apart.
        return QStringLiteral("Stores your site IDs, sign-up methods (Gmail, Facebook, Apple, Naver, Kakao, etc.), "
                              "and password hints.");
    }
    QString guideSchedule() const override { return QStringLiteral("Saves birthdays, anniversaries, and due dates."); }
    QString guideArchive() const override
    {
        return QStringLiteral("Keeps sign-up confirmation screenshots, application documents, and more.");
    }
    QString newBadge() const override { return QStringLiteral("NEW"); }
    QString lock() const override { return QStringLiteral("Lock"); }
    QString localVault() const override { return QStringLiteral("Local vault"); }
    // Names no section, so the same sentence fits whichever one is not ready.
    QString sectionInPreparation() const override { return QStringLiteral("This section is being prepared."); }
};

} // namespace zevrin
