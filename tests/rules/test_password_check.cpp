/*
 * Checks how a password audit sorts memos into kinds of problem. Twelve memos go through a single
 * PasswordCheck::run against a fixed date, and the test then looks up issue bits by memo id and
 * compares the report's totals. The memos depend on one another, since reuse is judged across the
 * whole list, so changing one can alter the result of another. A second test compares two entropy
 * estimates of the same password.
 */
#include "core/password/password_check.h"

#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

const Timestamp kNow = Timestamp::fromLocal(QDate(2025, 6, 1), 0);

PasswordEntry memo(const QString &title, const QString &password, const QString &url = {}, const QString &user = {})
{
    PasswordEntry m = PasswordEntry::create(title, {}, password, kNow);
    m.url = url;
    m.userId = user;
    return m;
}

// Gives 0 both for a memo without a row and for a row without issues; the row count at the end of
// findsEachKind tells the two apart.
unsigned issuesOf(const PasswordCheckReport &report, const QString &id)
{
    for (const PasswordCheckRow &row : report.rows) {
        if (row.memoId == id)
            return row.issues;
    }
    return 0;
}

// Comparing for equality with a single bit also proves that no other issue was raised for that
// memo.
constexpr unsigned bit(PasswordIssue issue)
{
    return unsigned(issue);
}

} // namespace

class TestPasswordCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsEachKind()
    {
        QList<PasswordEntry> memos;
        memos << memo(u"Strong"_s, u"vT9#qLm2$Xw8!pRz"_s, u"https://a.example"_s);
        memos << memo(u"Weak"_s, u"password1"_s, u"https://b.example"_s);
        // Weak only because of the memo's own words: its site and its login id.
        memos << memo(u"Own words"_s, u"Kittenfarm-jonasberg"_s, u"https://kittenfarm.example"_s, u"jonasberg"_s);
        memos << memo(u"Reused A"_s, u"Zq8!wLx3#Nv7$Rk2"_s, u"https://c.example"_s);
        memos << memo(u"Reused B"_s, u"Zq8!wLx3#Nv7$Rk2"_s, u"https://d.example"_s);
        PasswordEntry withHistory = memo(u"Changed"_s, u"Hj4%tYb9&Wq2*Lm6"_s, u"https://e.example"_s);
        withHistory.history.append({kNow, {u"password"_s}, u"Pk3@rTy7^Ue1!Ow5"_s});
        memos << withHistory;
        // Same password as the earlier one of "Changed"; the memo that uses it now is flagged, not
        // the one that gave it up.
        memos << memo(u"From history"_s, u"Pk3@rTy7^Ue1!Ow5"_s, u"https://f.example"_s);
        PasswordEntry old = memo(u"Old"_s, u"Gf6&hJk2*Lp9!Qw4"_s, u"https://g.example"_s);
        // 396 days before kNow, which is enough to count as old.
        old.updatedAt = Timestamp::fromLocal(QDate(2024, 5, 1), 0);
        memos << old;
        // Old by the history: changed long ago, edited since in other fields.
        PasswordEntry oldByHistory = memo(u"Old by history"_s, u"Bn5$mKl8@Xc3#Vz1"_s, u"https://h.example"_s);
        oldByHistory.history.append({Timestamp::fromLocal(QDate(2023, 1, 1), 0), {u"password"_s}, u"x"_s});
        oldByHistory.history.append({kNow, {u"note"_s}, std::nullopt});
        memos << oldByHistory;
        memos << memo(u"Empty login"_s, {}, {}, u"someone"_s);
        // Neither password nor login id: counted as checked but not reported as empty.
        memos << memo(u"Plain note"_s, {});
        // Its password is a single character, yet report.weak stays at 2 because a memo with an
        // event date is skipped.
        PasswordEntry scheduled = memo(u"Birthday"_s, u"1"_s);
        scheduled.eventDate = EventDate(5, 8, std::nullopt);
        memos << scheduled;

        const PasswordCheckReport report = PasswordCheck::run(memos, kNow);
        QCOMPARE(report.checked, 11); // the schedule memo is not a login
        QCOMPARE(issuesOf(report, memos[0].id), 0u);
        QCOMPARE(issuesOf(report, memos[1].id), bit(PasswordIssue::weak));
        QCOMPARE(issuesOf(report, memos[2].id), bit(PasswordIssue::weak));
        QCOMPARE(issuesOf(report, memos[3].id), bit(PasswordIssue::reused));
        QCOMPARE(issuesOf(report, memos[4].id), bit(PasswordIssue::reused));
        QCOMPARE(issuesOf(report, memos[5].id), 0u); // its own earlier password is no reuse
        QCOMPARE(issuesOf(report, memos[6].id), bit(PasswordIssue::reusedFromHistory));
        QCOMPARE(issuesOf(report, memos[7].id), bit(PasswordIssue::old));
        QCOMPARE(issuesOf(report, memos[8].id), bit(PasswordIssue::old));
        QCOMPARE(issuesOf(report, memos[9].id), bit(PasswordIssue::empty));
        QCOMPARE(issuesOf(report, memos[10].id), 0u);
        QCOMPARE(report.weak, 2);
        QCOMPARE(report.reused, 2);
        QCOMPARE(report.reusedFromHistory, 1);
        QCOMPARE(report.old, 2);
        QCOMPARE(report.empty, 1);
        // 2 weak, 2 reused, 1 from history, 2 old and 1 empty make 8, as no memo here has two
        // issues.
        QCOMPARE(report.rows.size(), 8);
    }

    void ownWordsLowerTheEstimate()
    {
        const QString password = u"Kittenfarm-jonasberg"_s;
        QVERIFY(PasswordCheck::entropyBits(password, {u"kittenfarm"_s, u"jonasberg"_s}) <
                PasswordCheck::entropyBits(password, {}));
    }
};

QTEST_GUILESS_MAIN(TestPasswordCheck)
#include "test_password_check.moc"
