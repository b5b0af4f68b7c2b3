/*
 * Judges the passwords of the listed memos in two passes. The first hashes current and earlier
 * passwords under a throwaway HMAC key and fills two tables: how often a hash is in use now, and
 * which memos had it before. The second pass needs those tables complete, since a memo can clash
 * with one further down the list. A memo with findings becomes one row of bits, and the totals are
 * read off that row, so the two agree. Hashes and table keys are overwritten before the report is
 * returned.
 */
#include "core/password/password_check.h"

#include "base/error.h"
#include "core/util/memo_filter.h"
#include "core/util/site_url.h"

#include <QHash>
#include <QSet>
#include <QUrl>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <zxcvbn.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace zevrin {

namespace {

// A random key for one check: equal passwords give equal hashes within the run, and nothing
// that outlives it can be compared with anything.
class HashKey
{
public:
    HashKey()
    {
        // RAND_bytes gives 1 on success only. Going on after a failure would hash with the
        // all-zero key the member starts with.
        if (RAND_bytes(m_key.data(), int(m_key.size())) != 1)
            throw Error(QStringLiteral("no random bytes for the password check"));
    }
    ~HashKey() { OPENSSL_cleanse(m_key.data(), m_key.size()); }
    // Copying is off so that one object holds the key and its destructor wipes the one place it
    // lives in.
    HashKey(const HashKey &) = delete;
    HashKey &operator=(const HashKey &) = delete;

    [[nodiscard]] QByteArray hash(const QString &password) const
    {
        QByteArray utf8 = password.toUtf8();
        // Room for the largest digest. SHA-256 fills 32 bytes and the resize below cuts the rest,
        // which is uninitialized and would make equal passwords compare as different.
        QByteArray out(EVP_MAX_MD_SIZE, Qt::Uninitialized);
        unsigned int length = 0;
        HMAC(EVP_sha256(), m_key.data(), int(m_key.size()), reinterpret_cast<const unsigned char *>(utf8.constData()),
             size_t(utf8.size()), reinterpret_cast<unsigned char *>(out.data()), &length);
        OPENSSL_cleanse(utf8.data(), size_t(utf8.size()));
        out.resize(length);
        return out;
    }

private:
    std::array<unsigned char, 32> m_key{};
};

void wipe(QList<QByteArray> &hashes)
{
    for (QByteArray &hash : hashes)
        OPENSSL_cleanse(hash.data(), size_t(hash.size()));
    hashes.clear();
}

// When the password was last changed: the newest edit that changed it, else the memo's last change.
Timestamp passwordChangedAt(const PasswordEntry &memo)
{
    // Walks from the back, so the history has to be in order of time with the newest edit last.
    for (auto it = memo.history.crbegin(); it != memo.history.crend(); ++it) {
        if (it->fields.contains(QStringLiteral("password")))
            return it->at;
    }
    return memo.updatedAt;
}

QStringList ownWords(const PasswordEntry &memo)
{
    QStringList words = memo.title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (const auto url = normalizeSiteUrl(memo.url))
        words += url->host().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    words += memo.userId.split(QLatin1Char('@'), Qt::SkipEmptyParts);
    return words;
}

} // namespace

int PasswordCheckReport::count(PasswordIssue issue) const
{
    // Expects a single issue; several bits combined match no case and give 0.
    switch (issue) {
    case PasswordIssue::weak:
        return weak;
    case PasswordIssue::reused:
        return reused;
    case PasswordIssue::reusedFromHistory:
        return reusedFromHistory;
    case PasswordIssue::old:
        return old;
    case PasswordIssue::empty:
        return empty;
    }
    return 0;
}

double PasswordCheck::entropyBits(const QString &password, const QStringList &words)
{
    std::string secret = password.toStdString();
    std::vector<std::string> own;
    own.reserve(size_t(words.size()));
    for (const QString &word : words) {
        // Shorter words are left out: a title of "My Bank" adds only "bank".
        if (word.size() >= 3)
            own.push_back(word.toLower().toStdString());
    }
    std::vector<const char *> dictionary;
    dictionary.reserve(own.size() + 1);
    // The pointers lead into the strings of `own`, which must not change or go away before the
    // match is done.
    for (const std::string &word : own)
        dictionary.push_back(word.c_str());
    // The list is passed without a length; the null pointer marks its end.
    dictionary.push_back(nullptr);
    const double bits = ZxcvbnMatch(secret.c_str(), dictionary.data(), nullptr);
    OPENSSL_cleanse(secret.data(), secret.size());
    return bits;
}

PasswordCheckReport PasswordCheck::run(const QList<PasswordEntry> &memos, Timestamp now)
{
    PasswordCheckReport report;
    const HashKey key;
    // Holds positions in `memos`. Below, `n` counts within this list and indexes `current`, while
    // checked[n] is the memo's own position, which the owner sets store.
    QList<qsizetype> checked;
    for (qsizetype i = 0; i < memos.size(); ++i) {
        if (showsInMemoList(memos[i]))
            checked.append(i);
    }
    report.checked = int(checked.size());

    // Keyed hashes of every current password and of every earlier one, with the memo they belong to.
    QList<QByteArray> current(checked.size());
    QHash<QByteArray, int> uses;
    QHash<QByteArray, QSet<qsizetype>> earlierOwners;
    QList<QByteArray> earlier;
    for (qsizetype n = 0; n < checked.size(); ++n) {
        const PasswordEntry &memo = memos[checked[n]];
        if (memo.password.isEmpty())
            continue;
        // A memo with an empty password is skipped above, history included, and its slot stays
        // null. The second pass sends such a memo to the empty branch, so that null hash is never
        // looked up.
        current[n] = key.hash(memo.password);
        ++uses[current[n]];
        for (const EditRecord &record : memo.history) {
            if (!record.oldPassword || record.oldPassword->isEmpty())
                continue;
            earlier.append(key.hash(*record.oldPassword));
            earlierOwners[earlier.last()].insert(checked[n]);
        }
    }

    // A password changed exactly 365 days ago is not old yet; one changed 366 days ago is.
    const QDate oldBefore = now.date().addDays(-kOldAfterDays);
    for (qsizetype n = 0; n < checked.size(); ++n) {
        const PasswordEntry &memo = memos[checked[n]];
        unsigned issues = 0;
        if (memo.password.trimmed().isEmpty()) {
            // A memo without a site or an id is a plain note: it has no password to miss.
            if (!memo.url.trimmed().isEmpty() || !memo.userId.trimmed().isEmpty())
                issues |= unsigned(PasswordIssue::empty);
        } else {
            if (entropyBits(memo.password, ownWords(memo)) < kWeakBelowBits)
                issues |= unsigned(PasswordIssue::weak);
            // The count includes the memo itself, so 1 means nobody else uses it. Three memos with
            // one password are all three marked.
            if (uses.value(current[n]) > 1)
                issues |= unsigned(PasswordIssue::reused);
            const auto owners = earlierOwners.constFind(current[n]);
            // A memo that went back to its own earlier password is the sole owner and is not
            // marked. Two owners always include another memo.
            if (owners != earlierOwners.cend() && (owners->size() > 1 || !owners->contains(checked[n])))
                issues |= unsigned(PasswordIssue::reusedFromHistory);
            if (passwordChangedAt(memo).date() < oldBefore)
                issues |= unsigned(PasswordIssue::old);
        }
        if (issues == 0)
            continue;
        report.rows.append({memo.id, memo.title, issues});
        const PasswordCheckRow &row = report.rows.last();
        // has() adds 0 or 1. A weak and old password raises both totals, so their sum can exceed
        // the number of rows.
        report.weak += row.has(PasswordIssue::weak);
        report.reused += row.has(PasswordIssue::reused);
        report.reusedFromHistory += row.has(PasswordIssue::reusedFromHistory);
        report.old += row.has(PasswordIssue::old);
        report.empty += row.has(PasswordIssue::empty);
    }
    // A list entry can share its bytes with a table key. data() in wipe() then detaches and
    // overwrites the new copy, so the shared bytes last until the loops below reach them through
    // constData(), which does not detach.
    wipe(current);
    wipe(earlier);
    // The hash table keys are copies of the same hashes.
    for (auto it = uses.keyBegin(); it != uses.keyEnd(); ++it)
        OPENSSL_cleanse(const_cast<char *>(it->constData()), size_t(it->size()));
    // Overwriting keys in place breaks lookups, so neither table may be searched from here on.
    for (auto it = earlierOwners.keyBegin(); it != earlierOwners.keyEnd(); ++it)
        OPENSSL_cleanse(const_cast<char *>(it->constData()), size_t(it->size()));
    return report;
}

} // namespace zevrin
