/*
 * Builds a vault of made-up memos and archive entries from one seeded random stream.
 * makeRealisticVault creates the categories first, then each memo and archive entry field by
 * field, asking one Generator for ids, texts, times and change history. The draws share one engine
 * state, so their order is part of the result: adding, removing or moving a draw changes what the
 * same seed yields from there on.
 */
#include "support/realistic_vault.h"

#include <QDate>

#include <array>
#include <cstdint>
#include <random>
#include <string_view>

namespace zevrin::bench {

namespace {

// Points at string literals, which live as long as the program, so a Site can be copied freely.
struct Site
{
    const char16_t *name;
    const char16_t *domain;
};

// The table length takes part in each pick: a raw draw of 65 gives row 5 with 30 rows but row 3
// with 31, so adding a row changes the vault of every seed.
constexpr std::array kSites{
    Site{u"Naver", u"naver.com"},
    Site{u"네이버 메일", u"mail.naver.com"},
    Site{u"Google", u"accounts.google.com"},
    Site{u"카카오", u"accounts.kakao.com"},
    Site{u"국민은행", u"kbstar.com"},
    Site{u"신한은행", u"shinhan.com"},
    Site{u"Coupang", u"coupang.com"},
    Site{u"쿠팡이츠", u"coupangeats.com"},
    Site{u"GitHub", u"github.com"},
    Site{u"Amazon", u"amazon.com"},
    Site{u"Netflix", u"netflix.com"},
    Site{u"정부24", u"gov.kr"},
    Site{u"홈택스", u"hometax.go.kr"},
    Site{u"Daum", u"daum.net"},
    Site{u"Microsoft", u"login.live.com"},
    Site{u"Apple ID", u"appleid.apple.com"},
    Site{u"11번가", u"11st.co.kr"},
    Site{u"Gmarket", u"gmarket.co.kr"},
    Site{u"Slack", u"slack.com"},
    Site{u"Notion", u"notion.so"},
    Site{u"Wi-Fi 집", u""},
    Site{u"현관 비밀번호", u""},
    Site{u"Steam", u"store.steampowered.com"},
    Site{u"Toss", u"toss.im"},
    Site{u"Instagram", u"instagram.com"},
    Site{u"LinkedIn", u"linkedin.com"},
    Site{u"KT 인터넷", u"kt.com"},
    Site{u"건강보험공단", u"nhis.or.kr"},
    Site{u"Dropbox", u"dropbox.com"},
    Site{u"PayPal", u"paypal.com"},
};

constexpr std::array kNoteLines{
    u"Security question: first pet's name",
    u"보안 질문: 어릴 적 살던 동네",
    u"Changed the password after the breach notice",
    u"2단계 인증은 휴대폰 문자로 받음",
    u"Card ending 4821 is linked to this account",
    u"공인인증서는 USB에 있음",
    u"Customer number 2231-998-1204",
    u"자동이체 매달 25일",
    u"Recovery codes are printed in the blue folder",
    u"가족 공용 계정, 동생도 사용함",
    u"Renew before the subscription runs out",
    u"비밀번호 힌트: 강아지 이름 + 생일",
    u"Support line 1588-0000, open 9-18 weekdays",
    u"회사 VPN 접속용",
    u"PIN is the old one, not the new card's",
};

// The tags carry their own '#'; note() puts just a space before them.
constexpr std::array kHashtags{u"#work", u"#bank", u"#shopping", u"#family", u"#travel", u"#업무",
                               u"#은행", u"#쇼핑", u"#가족",     u"#구독",   u"#보안",   u"#gov"};

constexpr std::array kCategoryNames{u"업무", u"금융", u"쇼핑", u"Family", u"Games", u"Government", u"Travel", u"구독"};

constexpr std::array kNameParts{u"minji", u"jisoo", u"hyun", u"kim",  u"lee",  u"park",
                                u"alex",  u"sam",   u"choi", u"jung", u"yuna", u"daniel"};

// Used for archive titles and for PDF file names. The two picks are independent, so an entry's
// title and its files' names need not match.
constexpr std::array kArchiveTitles{u"임대차 계약서",        u"Passport scan",   u"건강검진 결과",
                                    u"Car insurance policy", u"재직증명서",      u"Warranty – washing machine",
                                    u"졸업증명서",           u"Tax return 2024", u"등기부등본",
                                    u"Vaccination record"};

class Generator
{
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    // Our own range mapping instead of std::uniform_int_distribution, whose results differ between
    // standard libraries.
    int below(int bound) { return int(m_random() % std::uint32_t(bound)); }
    // True for the draws 0 to percent - 1, so chance(15) holds for 15 of the 100 values. It uses
    // up one draw whatever the outcome.
    bool chance(int percent) { return below(100) < percent; }
    // The list must not be empty: a size of 0 would make below() divide by zero. The element is
    // returned as a copy.
    template <typename List> auto pick(const List &list) { return list[size_t(below(int(list.size())))]; }

    // Gives a random UUID of version 4. The text starts as 36 dashes and the loop overwrites all
    // but the four separators.
    QString uuid()
    {
        static constexpr char kHex[] = "0123456789abcdef";
        QString text(36, QLatin1Char('-'));
        for (int i = 0; i < 36; ++i) {
            if (i == 8 || i == 13 || i == 18 || i == 23)
                continue;
            // Drawn before the fixed positions are handled, so each id takes 32 draws. Position 14
            // holds the version; position 19 holds the variant, 8 to b: a draw of 13 has low bits
            // 1 and becomes 9.
            int digit = below(16);
            if (i == 14)
                digit = 4;
            else if (i == 19)
                digit = 8 + (digit & 3);
            text[i] = QLatin1Char(kHex[digit]);
        }
        return text;
    }

    // Both years are included in full. Counting in Julian days makes each date equally reachable
    // without regard to month lengths: 2019 to 2025 spans 2557 days, so the offset runs from 0 to
    // 2556.
    Timestamp timestamp(int fromYear, int toYear)
    {
        const qint64 first = QDate(fromYear, 1, 1).toJulianDay();
        const qint64 last = QDate(toYear, 12, 31).toJulianDay();
        const QDate date = QDate::fromJulianDay(first + below(int(last - first + 1)));
        // Like the platform clock: microseconds mostly, sometimes a whole millisecond.
        qint64 micros = qint64(below(86'400)) * 1'000'000 + below(1000) * 1000;
        if (chance(80))
            micros += below(1000);
        return Timestamp::fromLocal(date, micros);
    }

    // Gives a time from 0 to 399 days after start's date. If the same day is drawn with an earlier
    // time, start itself is returned, so the result can equal start but not precede it.
    Timestamp after(const Timestamp &start)
    {
        const QDate date = start.date().addDays(below(400));
        // Widened before multiplying, because 86,399 seconds are about 86.4 billion microseconds,
        // more than an int holds.
        const qint64 micros = qint64(below(86'400)) * 1'000'000 + below(1'000'000);
        return date == start.date() && micros < start.microsecondOfDay() ? start : Timestamp::fromLocal(date, micros);
    }

    // Gives 10 to 18 characters, from a set without the look-alikes l, I, O, 0 and 1. No character
    // class is guaranteed to appear.
    QString password()
    {
        static constexpr std::string_view kChars =
            "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789!@#$%^&*-_=+?";
        QString text;
        const int length = 10 + below(9);
        for (int i = 0; i < length; ++i)
            text.append(QLatin1Char(kChars[size_t(below(int(kChars.size())))]));
        return text;
    }

    QString userId()
    {
        QString id = QString::fromUtf16(pick(kNameParts));
        if (chance(50))
            id += QLatin1Char('.') + QString::fromUtf16(pick(kNameParts));
        if (chance(60))
            id += QString::number(70 + below(30));
        if (chance(45))
            id += QString::fromUtf16(chance(50) ? u"@gmail.com" : u"@naver.com");
        return id;
    }

    QString note()
    {
        QStringList lines;
        // 0 to 4 lines; with 0 the join gives an empty note. Lines are drawn independently and may
        // repeat.
        const int lineCount = below(5);
        for (int i = 0; i < lineCount; ++i) {
            QString line = QString::fromUtf16(pick(kNoteLines));
            if (chance(35))
                line += QLatin1Char(' ') + QString::fromUtf16(pick(kHashtags));
            lines.append(line);
        }
        return lines.join(QLatin1Char('\n'));
    }

    // Fills in the description of a file, without any content: sizeBytes is just a number. About
    // 49% are JPEG, 21% PNG and 30% PDF.
    Attachment attachment()
    {
        Attachment attachment;
        attachment.id = uuid();
        if (chance(70)) {
            const bool png = chance(30);
            attachment.ext = png ? QStringLiteral("png") : QStringLiteral("jpg");
            attachment.mime = png ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
            attachment.fileName = QStringLiteral("IMG_%1.").arg(1000 + below(9000)) + attachment.ext;
            attachment.kind = AttachmentKind::image;
            attachment.sizeBytes = 150'000 + below(4'000'000);
        } else {
            attachment.ext = QStringLiteral("pdf");
            attachment.mime = QStringLiteral("application/pdf");
            attachment.fileName = QString::fromUtf16(pick(kArchiveTitles)) + QStringLiteral(".pdf");
            attachment.kind = AttachmentKind::file;
            attachment.sizeBytes = 40'000 + below(2'000'000);
        }
        return attachment;
    }

    // Gives at least one attachment and at most maxCount, which must be 1 or more. Callers decide
    // beforehand whether an entry has any.
    QList<Attachment> attachments(int maxCount)
    {
        QList<Attachment> result;
        const int count = 1 + below(maxCount);
        for (int i = 0; i < count; ++i)
            result.append(attachment());
        return result;
    }

    EventDate eventDate()
    {
        // The cast relies on EventKind having the values 0 to 2.
        const auto kind = EventKind(below(3));
        const auto calendar = chance(25) ? CalendarType::lunar : CalendarType::solar;
        QList<PreAlarm> alarms;
        // Each alarm has its own draw, so the list holds none to three, in this order and without
        // duplicates.
        for (const PreAlarm alarm : {PreAlarm::oneMonth, PreAlarm::oneWeek, PreAlarm::oneDay}) {
            if (chance(40))
                alarms.append(alarm);
        }
        const std::optional<int> year = chance(60) ? std::optional<int>(1950 + below(80)) : std::nullopt;
        // Days stop at 28 so that the date exists in every month, February included.
        return EventDate(1 + below(12), 1 + below(28), year, kind, calendar, chance(50), alarms);
    }

    // Gives 1 to 5 records in time order, each starting from the time of the one before. Without
    // withPasswords, the fields that belong to memos alone are left out.
    QList<EditRecord> history(const Timestamp &createdAt, bool withPasswords)
    {
        static constexpr std::array kFields{u"title", u"site",        u"userId", u"password",
                                            u"note",  u"attachments", u"date",   u"category"};
        QList<EditRecord> records;
        Timestamp at = createdAt;
        const int count = 1 + below(5);
        for (int i = 0; i < count; ++i) {
            at = after(at);
            EditRecord record;
            record.at = at;
            for (const char16_t *field : kFields) {
                const QString name = QString::fromUtf16(field);
                const bool memoOnly = name == u"site" || name == u"userId" || name == u"password" || name == u"date";
                if ((withPasswords || !memoOnly) && chance(25))
                    record.fields.append(name);
            }
            // Keeps a record from having no changed field. With all eight fields open this happens
            // about one time in ten (0.75 to the eighth power).
            if (record.fields.isEmpty())
                record.fields.append(withPasswords ? QStringLiteral("password") : QStringLiteral("note"));
            // Must follow the fallback above, which may itself add the password field; that record
            // needs an old password too.
            if (record.fields.contains(u"password"))
                record.oldPassword = password();
            records.append(record);
        }
        return records;
    }

private:
    std::mt19937 m_random;
};

} // namespace

Vault makeRealisticVault(int memoCount, int archiveCount, unsigned seed)
{
    // One generator serves the whole vault, so memoCount also affects which archive entries come
    // out.
    Generator random(seed);
    Vault vault;
    for (const char16_t *name : kCategoryNames)
        vault.categories.append(MemoCategory{random.uuid(), QString::fromUtf16(name)});

    vault.passwords.reserve(memoCount);
    for (int i = 0; i < memoCount; ++i) {
        const Site site = random.pick(kSites);
        PasswordEntry memo;
        memo.id = random.uuid();
        memo.title = QString::fromUtf16(site.name);
        if (random.chance(15))
            memo.title +=
                QStringLiteral(" (%1)").arg(random.chance(50) ? QStringLiteral("work") : QStringLiteral("부계정"));
        memo.note = random.note();
        // One memo in ten has no user id.
        memo.userId = random.chance(90) ? random.userId() : QString();
        memo.password = random.password();
        if (*site.domain)
            memo.url = (random.chance(50) ? QStringLiteral("https://") : QString()) + QString::fromUtf16(site.domain);
        if (random.chance(8))
            memo.attachments = random.attachments(3);
        if (random.chance(15))
            memo.eventDate = random.eventDate();
        // Year and month are set together or not at all.
        if (random.chance(20)) {
            memo.ruleYear = 2020 + random.below(6);
            memo.ruleMonth = 1 + random.below(12);
        }
        // Needs the categories filled in above, for the pick and for the id it refers to.
        if (random.chance(60))
            memo.categoryId = vault.categories[random.below(int(vault.categories.size()))].id;
        memo.createdAt = random.timestamp(2019, 2025);
        if (random.chance(30))
            memo.history = random.history(memo.createdAt, true);
        // The history runs forward in time, so its last record is the newest change and must agree
        // with updatedAt.
        memo.updatedAt = memo.history.isEmpty() ? random.after(memo.createdAt) : memo.history.last().at;
        vault.passwords.append(memo);
    }

    vault.archives.reserve(archiveCount);
    for (int i = 0; i < archiveCount; ++i) {
        ArchiveEntry entry;
        entry.id = random.uuid();
        entry.title = QString::fromUtf16(random.pick(kArchiveTitles));
        entry.description = random.note();
        if (random.chance(50))
            entry.categoryId = vault.categories[random.below(int(vault.categories.size()))].id;
        // Unlike a memo, each archive entry gets files, 1 to 4 of them.
        entry.attachments = random.attachments(4);
        entry.createdAt = random.timestamp(2019, 2025);
        if (random.chance(20))
            entry.history = random.history(entry.createdAt, false);
        // Without history an archive entry counts as unchanged since its creation, whereas a memo
        // gets a later random time.
        entry.updatedAt = entry.history.isEmpty() ? entry.createdAt : entry.history.last().at;
        vault.archives.append(entry);
    }

    // Fixed values that take no draws, so the rule is the same for every seed.
    PasswordRule rule;
    rule.base = QStringLiteral("sunflower");
    rule.upperPos = CasePos::front;
    rule.minLength = 10;
    vault.passwordRule = rule;
    return vault;
}

} // namespace zevrin::bench
