/*
 * Covers the checks applied to text and files that a user supplies: password rules, password
 * hints, attachment names and sizes, file extensions with their MIME types, and input outside
 * printable ASCII. Each subject has a table of rows and one slot that runs them, with the flags or
 * the error kept in columns. Length and size limits are tested on both sides, so a shifted limit
 * shows up as a failed row. An empty optional stands for no error.
 */
#include "core/validation/file_rules.h"
#include "core/validation/latin_input.h"
#include "core/validation/validators.h"

#include <QTest>

using namespace zevrin;

// Lets QTest columns hold these optionals; the macro must stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<HintError>)
Q_DECLARE_METATYPE(std::optional<FileRules::FileError>)

class TestValidators : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pwRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("longEnough");
        QTest::addColumn<bool>("mixedCase");
        QTest::addColumn<bool>("hasDigit");
        QTest::addColumn<bool>("hasSymbol");
        QTest::addColumn<bool>("allowedOnly");
        // An empty text breaks no character rule, so allowedOnly is true while the other flags are
        // false.
        QTest::addRow("empty") << QString() << false << false << false << false << true;
        QTest::addRow("all five") << QStringLiteral("Abcdef1!") << true << true << true << true << true;
        // Seven units fail where the eight of the row above pass, so the minimum length is 8.
        QTest::addRow("seven units") << QStringLiteral("Abcde1!") << false << true << true << true << true;
        QTest::addRow("lower only") << QStringLiteral("abcdefgh") << true << false << false << false << true;
        QTest::addRow("each symbol") << QStringLiteral("!@#$%^&*()") << true << false << false << true << true;
        QTest::addRow("space") << QStringLiteral("Abc def1!") << true << true << true << true << false;
        // The ! satisfies hasSymbol; the hyphen lies outside the accepted set and clears
        // allowedOnly.
        QTest::addRow("hyphen") << QStringLiteral("Abc-def1!") << true << true << true << true << false;
        QTest::addRow("accented letter") << QStringLiteral("Abcdéf1!") << true << true << true << true << false;
        QTest::addRow("Hangul counts as length, not as a letter")
            << QStringLiteral("가나다라마바사아") << true << false << false << false << false;
        // The outer spaces are judged like any other character, so allowedOnly turns false.
        QTest::addRow("not trimmed") << QStringLiteral(" Abcdef1! ") << true << true << true << true << false;
        // Length is counted in UTF-16 units: 4 ASCII characters and 2 emoji of 2 units each make
        // exactly 8.
        QTest::addRow("emoji is two units")
            << QStringLiteral("Ab1!\U0001F600\U0001F600") << true << true << true << true << false;
    }
    void pwRules()
    {
        QFETCH(QString, text);
        const PwRules rules = Validators::pwRules(text);
        QTEST(rules.longEnough, "longEnough");
        QTEST(rules.mixedCase, "mixedCase");
        QTEST(rules.hasDigit, "hasDigit");
        QTEST(rules.hasSymbol, "hasSymbol");
        QTEST(rules.allowedOnly, "allowedOnly");
    }

    void passwordHint_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<std::optional<HintError>>("error");
        QTest::addColumn<bool>("lettersOnly");
        QTest::addColumn<bool>("longEnough");
        // A column demands the exact type it was declared with, so "no error" is a typed empty
        // optional and the errors are wrapped in std::optional.
        const std::optional<HintError> ok;
        // Unlike allowedOnly for a password, lettersOnly is false for an empty hint.
        QTest::addRow("empty") << QString() << std::optional(HintError::empty) << false << false;
        QTest::addRow("spaces only") << QStringLiteral("   \t ") << std::optional(HintError::empty) << false << false;
        QTest::addRow("four syllables") << QStringLiteral("우리집개") << ok << true << true;
        // The Hangul minimum is 4: three syllables fail where four pass.
        QTest::addRow("three syllables") << QStringLiteral("우리집") << std::optional(HintError::tooShortKo) << true
                                         << false;
        QTest::addRow("compatibility jamo count as Hangul") << QStringLiteral("ㄱㄴㄷㄹ") << ok << true << true;
        // The Latin minimum is 6, and falling short of it has an error of its own.
        QTest::addRow("five Latin letters")
            << QStringLiteral("hello") << std::optional(HintError::tooShortEn) << true << false;
        QTest::addRow("six Latin letters") << QStringLiteral("garden") << ok << true << true;
        // An unwanted character is reported as invalidChars even when the hint is long enough; the
        // two flags stay independent.
        QTest::addRow("digit in a long hint")
            << QStringLiteral("my dog rex 2") << std::optional(HintError::invalidChars) << false << true;
        QTest::addRow("symbol") << QStringLiteral("garden!") << std::optional(HintError::invalidChars) << false << true;
        // The space is allowed but not counted: "ab cde" has 5 letters, one short of 6.
        QTest::addRow("two words: only letters count")
            << QStringLiteral("ab cde") << std::optional(HintError::tooShortEn) << true << false;
        QTest::addRow("two words long enough") << QStringLiteral("abc def") << ok << true << true;
        // 2 Latin and 2 Hangul letters make 4, which would fail the Latin minimum of 6.
        QTest::addRow("mixed scripts use the Hangul limit") << QStringLiteral("ab 우리") << ok << true << true;
        QTest::addRow("surrounding spaces ignored")
            << QStringLiteral("  우리집  ") << std::optional(HintError::tooShortKo) << true << false;
        // The é is refused as a character yet counts toward the length; without it only 5 letters
        // would remain, which is too short.
        QTest::addRow("accented letter") << QStringLiteral("gardén") << std::optional(HintError::invalidChars) << false
                                         << true;
    }
    void passwordHint()
    {
        QFETCH(QString, hint);
        QTEST(Validators::passwordHint(hint), "error");
        // The same hint goes through both functions, so for these rows the error and the flags
        // cannot drift apart unnoticed.
        const HintRules rules = Validators::hintRules(hint);
        QTEST(rules.lettersOnly, "lettersOnly");
        QTEST(rules.longEnough, "longEnough");
    }

    void validateFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<AttachmentSource>("source");
        QTest::addColumn<std::optional<FileRules::FileError>>("error");
        const std::optional<FileRules::FileError> ok;
        const auto badFormat = std::optional(FileRules::FileError::badFormat);
        const auto tooLarge = std::optional(FileRules::FileError::tooLarge);
        // 10 × 1024 × 1024 bytes; a file of exactly this size is still accepted.
        const qint64 limit = 10'485'760;
        QTest::addRow("photo upper-case ext")
            << QStringLiteral("photo.JPG") << qint64(1) << AttachmentSource::camera << ok;
        QTest::addRow("png photo") << QStringLiteral("a.png") << qint64(1) << AttachmentSource::camera << ok;
        // A pdf is refused from the camera but accepted as a file in the next row, so the accepted
        // formats depend on the source.
        QTest::addRow("pdf from camera") << QStringLiteral("scan.pdf") << qint64(1) << AttachmentSource::camera
                                         << badFormat;
        QTest::addRow("pdf file") << QStringLiteral("scan.pdf") << qint64(1) << AttachmentSource::file << ok;
        QTest::addRow("rar file") << QStringLiteral("x.rar") << qint64(1) << AttachmentSource::file << ok;
        QTest::addRow("no extension") << QStringLiteral("README") << qint64(1) << AttachmentSource::file << badFormat;
        QTest::addRow("trailing point") << QStringLiteral("scan.") << qint64(1) << AttachmentSource::file << badFormat;
        // Only the part after the last point is judged, here gz.
        QTest::addRow("tar.gz") << QStringLiteral("archive.tar.gz") << qint64(1) << AttachmentSource::file << badFormat;
        QTest::addRow("exactly the limit") << QStringLiteral("big.zip") << limit << AttachmentSource::file << ok;
        QTest::addRow("one byte over") << QStringLiteral("big.zip") << limit + 1 << AttachmentSource::file << tooLarge;
        // This file breaks both rules and the format error wins, so the order of the two checks is
        // part of what callers see.
        QTest::addRow("format before size")
            << QStringLiteral("big.exe") << limit + 1 << AttachmentSource::file << badFormat;
        QTest::addRow("photo over the limit")
            << QStringLiteral("p.jpeg") << limit + 1 << AttachmentSource::camera << tooLarge;
    }
    void validateFile()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(AttachmentSource, source);
        QTEST(FileRules::validate(name, size, source), "error");
    }

    void extAndMime_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("mime");
        QTest::addRow("JPG") << QStringLiteral("Photo.JPG") << QStringLiteral("jpg") << QStringLiteral("image/jpeg");
        QTest::addRow("jpeg") << QStringLiteral("a.jpeg") << QStringLiteral("jpeg") << QStringLiteral("image/jpeg");
        QTest::addRow("PNG") << QStringLiteral("a.PNG") << QStringLiteral("png") << QStringLiteral("image/png");
        QTest::addRow("pdf") << QStringLiteral("a.pdf") << QStringLiteral("pdf") << QStringLiteral("application/pdf");
        QTest::addRow("zip") << QStringLiteral("a.zip") << QStringLiteral("zip") << QStringLiteral("application/zip");
        QTest::addRow("rar") << QStringLiteral("a.rar") << QStringLiteral("rar")
                             << QStringLiteral("application/vnd.rar");
        QTest::addRow("txt") << QStringLiteral("a.txt") << QStringLiteral("txt")
                             << QStringLiteral("application/octet-stream");
        // A name without a point gives an empty extension, and mimeFor answers that with the same
        // general type as an extension it does not know.
        QTest::addRow("no dot") << QStringLiteral("noext") << QString() << QStringLiteral("application/octet-stream");
        QTest::addRow("last dot wins") << QStringLiteral("archive.tar.gz") << QStringLiteral("gz")
                                       << QStringLiteral("application/octet-stream");
    }
    void extAndMime()
    {
        QFETCH(QString, name);
        QFETCH(QString, ext);
        QCOMPARE(FileRules::extOf(name), ext);
        QTEST(FileRules::mimeFor(ext), "mime");
        // mimeFor must accept upper case by itself, not rely on extOf having lowered the text.
        QTEST(FileRules::mimeFor(ext.toUpper()), "mime");
    }

    void nonLatinInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("nonLatin");
        QTest::addRow("empty") << QString() << false;
        QTest::addRow("ASCII letters, digits, symbols") << QStringLiteral("Abc123!@#~") << false;
        QTest::addRow("space") << QStringLiteral("a b") << false;
        // Control characters count as non-Latin input here although they are ASCII; the accepted
        // range runs from space to ~.
        QTest::addRow("tab") << QStringLiteral("a\tb") << true;
        QTest::addRow("line break") << QStringLiteral("a\nb") << true;
        QTest::addRow("DEL") << QStringLiteral("a\x7f") << true;
        QTest::addRow("accented") << QStringLiteral("café") << true;
        QTest::addRow("Hangul") << QStringLiteral("비밀") << true;
        QTest::addRow("emoji") << QStringLiteral("pw\U0001F600") << true;
    }
    void nonLatinInput()
    {
        QFETCH(QString, text);
        QTEST(hasNonLatinInput(text), "nonLatin");
    }
};

QTEST_GUILESS_MAIN(TestValidators)
#include "test_validators.moc"
