#pragma once

#include "data/models/password_entry.h"

#include <QList>
#include <QString>

namespace zevrin {

// What the password check finds in a memo; a memo can have several.
enum class PasswordIssue : unsigned
{
    weak = 1u << 0,              // easy to guess (zxcvbn, with the memo's own words)
    reused = 1u << 1,            // the same password as another memo's
    reusedFromHistory = 1u << 2, // equal to an earlier password of another memo
    old = 1u << 3,               // not changed for more than a year
    empty = 1u << 4,             // a login (site or id) without a password
};

struct PasswordCheckRow
{
    QString memoId;
    QString title;
    unsigned issues = 0; // PasswordIssue bits
    [[nodiscard]] bool has(PasswordIssue issue) const { return (issues & unsigned(issue)) != 0; }
};

struct PasswordCheckReport
{
    QList<PasswordCheckRow> rows; // memos with at least one issue, in vault order
    int checked = 0;              // memos looked at
    int weak = 0;
    int reused = 0;
    int reusedFromHistory = 0;
    int old = 0;
    int empty = 0;
    [[nodiscard]] int count(PasswordIssue issue) const;
};

// Weak, reused, reused-from-history, old and empty passwords of the memo list (memos without an
// event date). Passwords are compared through keyed hashes under a key made for one run and wiped
// with the hashes after it; nothing of a password is kept in the report. Runs on a worker.
class PasswordCheck
{
public:
    // zxcvbn's score below 3: fewer than 10^8 guesses.
    static constexpr double kWeakBelowBits = 26.575;
    static constexpr int kOldAfterDays = 365;

    [[nodiscard]] static PasswordCheckReport run(const QList<PasswordEntry> &memos, Timestamp now);
    // zxcvbn's estimate in bits; `words` are treated as easily guessed (the memo's title, site, id).
    [[nodiscard]] static double entropyBits(const QString &password, const QStringList &words);
};

} // namespace zevrin
