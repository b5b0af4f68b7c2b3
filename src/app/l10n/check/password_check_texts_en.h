/*
 * Supplies the English texts of the password check: progress, problem labels, the summary and the
 * explanation. Callers can feed the kind labels back into kindCount() and rowAccessible(), which
 * only place the strings they are given.
 */
#pragma once

#include "l10n/check/password_check_texts.h"

namespace zevrin {

class PasswordCheckTextsEn : public PasswordCheckTexts
{
public:
    QString passwordCheck() const override { return QStringLiteral("Password check"); }
    QString checking() const override { return QStringLiteral("Checking passwords…"); }
    QString checkedCount(int count) const override { return QStringLiteral("%1 memos checked").arg(count); }
    QString kindWeak() const override { return QStringLiteral("Weak"); }
    QString kindReused() const override { return QStringLiteral("Reused"); }
    QString kindReusedFromHistory() const override { return QStringLiteral("Used before"); }
    // The label states a limit of one year, so it has to change if the check uses another age.
    QString kindOld() const override { return QStringLiteral("Over a year old"); }
    QString kindEmpty() const override { return QStringLiteral("Empty"); }
    QString kindCount(const QString &kind, int count) const override
    {
        // Each arg() call fills the lowest-numbered marker left, so the kind must come before the
        // count: "Weak" and 3 give "Weak: 3".
        return QStringLiteral("%1: %2").arg(kind).arg(count);
    }
    QString allGood() const override { return QStringLiteral("No weak, reused, old or empty passwords found."); }
    QString checkFailed(const QString &error) const override
    {
        return QStringLiteral("Password check failed: %1").arg(error);
    }
    QString back() const override { return QStringLiteral("Back"); }
    QString rowAccessible(const QString &title, const QString &kinds) const override
    {
        // Passing both strings in one call fills the markers in a single pass, so a memo title
        // that contains "%2" is shown unchanged.
        return QStringLiteral("%1, problems: %2").arg(title, kinds);
    }
    QString explanation() const override
    {
        return QStringLiteral("Passwords are compared on this device only and are not shown here. Open a memo to see "
                              "or change its password.");
    }
};

} // namespace zevrin
