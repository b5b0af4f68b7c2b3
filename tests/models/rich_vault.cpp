/*
 * Builds one in-memory Vault by hand: three categories, then three password entries, two archive
 * entries and a password rule. Categories are filled first because entries take their category ids
 * from that list. Each entry is completed before it is appended, since the append copies it and
 * later edits to the local would not reach the vault. All dates go through the ISO parser of
 * Timestamp, so the fixture depends on that parser accepting every literal used here.
 */
#include "rich_vault.h"

#include <limits>

namespace zevrin::test {

namespace {

// The text must be one that parseIso accepts: the optional is dereferenced without a check.
Timestamp at(const char16_t *text)
{
    return *Timestamp::parseIso(QStringView(text));
}

// Yields 33 characters, U+0000 to U+001F and then U+007F. The first one is NUL, so code that
// treats the text as a C string would see it as empty.
QString everyControlCharacter()
{
    QString text;
    for (char16_t c = 0; c < 0x20; ++c)
        text.append(QChar(c));
    text.append(QChar(0x7F));
    return text;
}

} // namespace

Vault makeRichVault(bool loneSurrogates)
{
    Vault vault;
    vault.categories = {{QStringLiteral("6f1c1a52-3b7e-4b7a-9a51-0c1d2e3f4a5b"), QStringLiteral("업무")},
                        {QStringLiteral("c2"), QStringLiteral("Family \"home\"")},
                        {QStringLiteral("c3"), QString()}};

    PasswordEntry mail;
    mail.id = QStringLiteral("0b7c9f64-8f7e-4d52-9d1b-1e2f3a4b5c6d");
    mail.title = QStringLiteral("네이버 메일 📧");
    mail.note = QStringLiteral("첫 줄 #업무\nsecond line\twith tab #work\r\nback\\slash \"quoted\" / solidus");
    mail.userId = QStringLiteral("kim.minji@example.com");
    mail.password = QStringLiteral("p@ss\"w\\rd\u00e9\U0001F511");
    mail.url = QStringLiteral("https://mail.naver.com/?a=1&b=<2>");
    // The sizes are the largest qint64, -1 and 0, so a reader that goes through a double or an
    // unsigned type would change at least one of them.
    mail.attachments = {Attachment{.id = QStringLiteral("a1"),
                                   .fileName = QStringLiteral("영수증 2025.pdf"),
                                   .mime = QStringLiteral("application/pdf"),
                                   .ext = QStringLiteral("pdf"),
                                   .sizeBytes = std::numeric_limits<qint64>::max(),
                                   .kind = AttachmentKind::file},
                        Attachment::legacyImage(QStringLiteral("legacy-1")),
                        Attachment{.id = QStringLiteral("a3"),
                                   .fileName = QString(),
                                   .mime = QStringLiteral("image/png"),
                                   .ext = QStringLiteral("png"),
                                   .sizeBytes = -1,
                                   .kind = AttachmentKind::image},
                        Attachment{.id = QStringLiteral("a4"),
                                   .fileName = QStringLiteral("scan.JPG"),
                                   .mime = QStringLiteral("image/jpg"),
                                   .ext = QStringLiteral("JPG"),
                                   .sizeBytes = 0,
                                   .kind = AttachmentKind::image}};
    mail.eventDate = EventDate(2, 29, 1996, EventKind::expiry, CalendarType::lunar, true,
                               {PreAlarm::oneMonth, PreAlarm::oneWeek, PreAlarm::oneDay});
    mail.ruleYear = 2025;
    mail.ruleMonth = 12;
    mail.categoryId = vault.categories[0].id;
    // The second record is earlier than the first (.000001 against .123), so sorting the list
    // would change it. The first three records also hold an old password that is a text, missing,
    // and empty.
    mail.history = {
        EditRecord{.at = at(u"2025-03-01T14:05:09.123"),
                   .fields = {QStringLiteral("password"), QStringLiteral("title")},
                   .oldPassword = QStringLiteral("예전 비번")},
        EditRecord{.at = at(u"2025-03-01T14:05:09.000001"), .fields = {}, .oldPassword = std::nullopt},
        EditRecord{.at = at(u"2025-03-02T00:00:00"), .fields = {QStringLiteral("note")}, .oldPassword = QString()},
        // Names a later version might write, and near misses of the known ones.
        EditRecord{.at = at(u"2025-03-03T00:00:00"),
                   .fields = {QStringLiteral("Title"), QStringLiteral("titles"), QStringLiteral("tit"),
                              QStringLiteral("제목"), QString(), QStringLiteral("note")},
                   .oldPassword = std::nullopt}};
    mail.createdAt = at(u"2024-12-31T23:59:59.999999");
    mail.updatedAt = at(u"2025-03-01T14:05:09.123456");
    vault.passwords.append(mail);

    PasswordEntry bare;
    bare.id = QStringLiteral("m2");
    bare.title = everyControlCharacter();
    // These two dates sit at the first and last year that Timestamp can store.
    bare.createdAt = at(u"0001-01-01T00:00:00");
    bare.updatedAt = at(u"9999-12-31T23:59:59.999");
    vault.passwords.append(bare);

    PasswordEntry world;
    world.id = QStringLiteral("m3");
    world.title = QStringLiteral("東京の銀行 / Ngân hàng Việt Nam");
    world.note = QStringLiteral(
        "Ghi chú tiếng Việt #ngânhàng\n日本語のメモ #銀行\n👨‍👩‍👧 family 🇰🇷");
    world.password = QStringLiteral("\u2028\u2029\uFEFF\uFFFD");
    world.eventDate = EventDate(12, 31, std::nullopt, EventKind::birthday, CalendarType::solar, false, {});
    // The smallest 32-bit int, written as a subtraction because 2147483648 by itself does not fit
    // an int.
    world.ruleYear = -2147483647 - 1;
    world.categoryId = QString();
    // 02:30 is skipped on this date and repeated on the October one in Central European time, so
    // converting through a zone could shift them.
    world.createdAt = at(u"2025-03-30T02:30:00");
    world.updatedAt = at(u"2025-10-26T02:30:00.5");
    // High, x, low, high: the low half follows x and the last high half has nothing after it, so
    // none of the three forms a pair.
    if (loneSurrogates) {
        world.userId = QString(QChar(0xD83D)) + QStringLiteral("x") + QChar(0xDC00) + QChar(0xD800);
        world.url = QString(QChar(0xDBFF));
    }
    vault.passwords.append(world);

    ArchiveEntry lease;
    lease.id = QStringLiteral("r1");
    lease.title = QStringLiteral("임대차 계약서");
    // QStringLiteral takes its length from the array, so the text goes on past the embedded NUL.
    lease.description = QStringLiteral("보증금 #계약\n\u0000end");
    lease.categoryId = vault.categories[1].id;
    lease.attachments = {Attachment::legacyImage(QStringLiteral("scan"))};
    lease.history = {EditRecord{
        .at = at(u"2025-01-01T09:00:00.1"), .fields = {QStringLiteral("attachments")}, .oldPassword = std::nullopt}};
    lease.createdAt = at(u"2025-01-01T09:00:00");
    // The same instant as the history record above: .1 and .100 both mean 100 milliseconds.
    lease.updatedAt = at(u"2025-01-01T09:00:00.100");
    vault.archives.append(lease);

    ArchiveEntry empty;
    empty.id = QStringLiteral("r2");
    empty.createdAt = at(u"2025-01-01T09:00:00");
    empty.updatedAt = at(u"2025-01-01T09:00:00");
    vault.archives.append(empty);

    PasswordRule rule;
    // Starts at index 1 and goes up to 3, so the defaults must hold at least four segments. The
    // digits are text, which keeps the leading zero of 0427.
    rule.segments.append(PasswordRule::defaultSegments().at(1).copyWith(
        {.digitMode = DigitMode::fixed, .fixedDigits = QStringLiteral("0427")}));
    rule.segments.append(PasswordRule::defaultSegments().at(2).copyWith({.symbol = QStringLiteral("!\"\\")}));
    rule.segments.append(PasswordRule::defaultSegments().at(3).copyWith({.siteLen = 3, .siteUpper = true}));
    rule.base = QStringLiteral("고양이cat");
    rule.upperPos = CasePos::middle;
    rule.minLength = 12;
    rule.enforceMix = false;
    vault.passwordRule = rule;
    return vault;
}

} // namespace zevrin::test
