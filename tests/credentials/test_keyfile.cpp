/*
 * Pins the JSON form of a key file: the fields Keyfile::parse reads, the damage it answers with
 * FormatError and the exact bytes serialize writes. Inputs come largely from validWith, which
 * edits one good text, so that a row differs from a valid file in one known place. A slot ending
 * in _data fills a table, and QTest then runs the slot of the same name without the suffix once
 * per row. Columns and fetches must therefore agree in name and type.
 */
#include "core/crypto/keyfile.h"
#include "data/models/format_error.h"

#include <QTest>

using namespace zevrin;

namespace {

// A well-formed key file; tests replace or drop single members of it.
QByteArray validWith(const QByteArray &replace = {}, const QByteArray &by = {})
{
    // Replacements match bytes exactly, so this text has no spaces between members. The salt
    // stands for the sixteen bytes 00 to 0f and the wrapped key for de ad be ef, as
    // parsesEveryField spells out, and the costs equal the KdfParams defaults.
    QByteArray text = R"({"version":2,"kdf":{"algo":"argon2id","memory":19456,"iterations":3,"parallelism":1},)"
                      R"("salt":"AAECAwQFBgcICQoLDA0ODw==","wrappedKey":"3q2+7w==","hint":"my dog"})";
    // A search text that does not occur leaves the file valid without a warning. Change the text
    // above and the search texts in the rows together, or a row such as version 99 would go on
    // passing with version 2 in it.
    if (!replace.isEmpty())
        text.replace(replace, by);
    return text;
}

} // namespace

class TestKeyfile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parsesEveryField()
    {
        const Keyfile keyfile = Keyfile::parse(validWith());
        QCOMPARE(keyfile.salt, QByteArray::fromHex("000102030405060708090a0b0c0d0e0f"));
        QCOMPARE(keyfile.kdf, KdfParams{});
        QCOMPARE(keyfile.wrappedKey, QByteArray::fromHex("deadbeef"));
        QCOMPARE(keyfile.hint, std::optional<QString>(QStringLiteral("my dog")));
    }

    void writesCompactJsonInKeyOrder()
    {
        Keyfile keyfile;
        keyfile.salt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
        keyfile.kdf = KdfParams{.memory = 1024, .iterations = 2, .parallelism = 4};
        keyfile.wrappedKey = QByteArray::fromHex("deadbeef");
        keyfile.hint = QStringLiteral("생일 🎂 \"quoted\"");
        QCOMPARE(keyfile.serialize(),
                 QByteArray(R"({"version":2,"kdf":{"algo":"argon2id","memory":1024,"iterations":2,"parallelism":4},)"
                            R"("salt":"AAECAwQFBgcICQoLDA0ODw==","wrappedKey":"3q2+7w==",)") +
                     QStringLiteral("\"hint\":\"생일 🎂 \\\"quoted\\\"\"}").toUtf8());

        const Keyfile back = Keyfile::parse(keyfile.serialize());
        QCOMPARE(back.salt, keyfile.salt);
        QCOMPARE(back.kdf, keyfile.kdf);
        QCOMPARE(back.wrappedKey, keyfile.wrappedKey);
        QCOMPARE(back.hint, keyfile.hint);
    }

    void noHintIsWrittenAsEmptyText()
    {
        Keyfile keyfile;
        keyfile.salt = QByteArray(16, '\0');
        keyfile.wrappedKey = QByteArray(60, '\1');
        // An unset hint is still written as a member, with an empty text. Read back, that text
        // gives a hint that is present but empty, as the "empty" row of hintForms shows.
        QVERIFY(keyfile.serialize().endsWith(R"("hint":""})"));
    }

    void hintForms_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::optional<QString>>("hint");
        QTest::newRow("text") << validWith() << std::optional<QString>(QStringLiteral("my dog"));
        QTest::newRow("empty") << validWith(R"("hint":"my dog")", R"("hint":"")") << std::optional<QString>(QString());
        QTest::newRow("null") << validWith(R"("hint":"my dog")", R"("hint":null)") << std::optional<QString>();
        // The comma before the member goes with it, because JSON allows no trailing comma. Null
        // and a missing member both mean no hint.
        QTest::newRow("missing") << validWith(R"(,"hint":"my dog")", "") << std::optional<QString>();
        // The raw string hands the backslashes on to the JSON parser, which turns the two escapes
        // into the same characters as the literal.
        QTest::newRow("escaped unicode") << validWith("my dog", R"(\uc0dd\uc77c)")
                                         << std::optional<QString>(QStringLiteral("생일"));
    }
    void hintForms()
    {
        QFETCH(QByteArray, text);
        QFETCH(std::optional<QString>, hint);
        QCOMPARE(Keyfile::parse(text).hint, hint);
    }

    void versionIsNotRead_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("missing") << validWith(R"("version":2,)", "");
        QTest::newRow("1") << validWith(R"("version":2)", R"("version":1)");
        QTest::newRow("99") << validWith(R"("version":2)", R"("version":99)");
        QTest::newRow("text") << validWith(R"("version":2)", R"("version":"two")");
        QTest::newRow("extra keys") << validWith(R"("version":2)", R"("version":2,"extra":[1,2])");
        // This row and the next also lack the version and algo members, so neither is needed for
        // parsing; the next does without a hint as well.
        QTest::newRow("other key order") << QByteArray(R"({"hint":"my dog","wrappedKey":"3q2+7w==",)"
                                                       R"("salt":"AAECAwQFBgcICQoLDA0ODw==",)"
                                                       R"("kdf":{"parallelism":1,"iterations":3,"memory":19456}})");
        QTest::newRow("white space") << QByteArray(
            "\n{ \"kdf\" : {\"memory\":19456, \"iterations\":3, \"parallelism\":1},\n"
            "  \"salt\": \"AAECAwQFBgcICQoLDA0ODw==\", \"wrappedKey\": \"3q2+7w==\" }\n");
    }
    void versionIsNotRead()
    {
        QFETCH(QByteArray, text);
        const Keyfile keyfile = Keyfile::parse(text);
        QCOMPARE(keyfile.wrappedKey, QByteArray::fromHex("deadbeef"));
        QCOMPARE(keyfile.kdf, KdfParams{});
    }

    void damagedFilesAreFormatErrors_data()
    {
        QTest::addColumn<QByteArray>("text");

        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not json") << QByteArray("keyfile");
        // Sixty bytes end in the middle of the "iterations" name, inside the still open kdf
        // object.
        QTest::newRow("truncated") << validWith().left(60);
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("text") << QByteArray(R"("salt")");
        QTest::newRow("null") << QByteArray("null");
        // The bytes ff and fe occur nowhere in valid UTF-8, so the file is refused although its
        // structure is intact.
        QTest::newRow("not utf-8") << validWith("my dog", "my \xff\xfe dog");

        QTest::newRow("salt missing") << validWith(R"("salt":"AAECAwQFBgcICQoLDA0ODw==",)", "");
        QTest::newRow("kdf missing") << validWith(
            R"("kdf":{"algo":"argon2id","memory":19456,"iterations":3,"parallelism":1},)", "");
        QTest::newRow("wrappedKey missing") << validWith(R"("wrappedKey":"3q2+7w==",)", "");

        // The search text includes the quotes, so the value changes its JSON type and not just its
        // content.
        QTest::newRow("salt number") << validWith(R"("AAECAwQFBgcICQoLDA0ODw==")", "12");
        QTest::newRow("salt null") << validWith(R"("AAECAwQFBgcICQoLDA0ODw==")", "null");
        QTest::newRow("salt byte array") << validWith(R"("AAECAwQFBgcICQoLDA0ODw==")", "[0,1,2,3,4,5,6,7]");
        QTest::newRow("kdf text") << validWith(R"({"algo":"argon2id","memory":19456,"iterations":3,"parallelism":1})",
                                               R"("argon2id")");
        QTest::newRow("kdf array") << validWith(R"({"algo":"argon2id","memory":19456,"iterations":3,"parallelism":1})",
                                                "[19456,3,1]");
        QTest::newRow("kdf null") << validWith(R"({"algo":"argon2id","memory":19456,"iterations":3,"parallelism":1})",
                                               "null");
        QTest::newRow("kdf memory missing") << validWith(R"("memory":19456,)", "");
        QTest::newRow("kdf memory fraction") << validWith(R"("memory":19456)", R"("memory":19456.5)");
        QTest::newRow("kdf iterations text") << validWith(R"("iterations":3)", R"("iterations":"3")");
        QTest::newRow("wrappedKey number") << validWith(R"("3q2+7w==")", "3");
        QTest::newRow("wrappedKey object") << validWith(R"("3q2+7w==")", "{}");
        QTest::newRow("hint number") << validWith(R"("my dog")", "7");
        QTest::newRow("hint bool") << validWith(R"("my dog")", "false");
        QTest::newRow("hint array") << validWith(R"("my dog")", R"(["my dog"])");

        // From here on the JSON is valid and the member is a text; what fails is the strict Base64
        // decoding. A lenient decoder would skip or accept some of these and yield a different key
        // or salt.
        QTest::newRow("salt bad character") << validWith("AAECAwQFBgcICQoLDA0ODw==", "AAECAwQFBgcICQoLDA0OD*==");
        QTest::newRow("salt url alphabet") << validWith("AAECAwQFBgcICQoLDA0ODw==", "AAECAwQFBgcICQoLDA0OD-_");
        QTest::newRow("salt without padding") << validWith("AAECAwQFBgcICQoLDA0ODw==", "AAECAwQFBgcICQoLDA0ODw");
        QTest::newRow("salt with space") << validWith("AAECAwQFBgcICQoLDA0ODw==", "AAECAwQF BgcICQoLDA0ODw==");
        // In the raw string \n is a JSON escape, so the line break exists only in the parsed salt
        // and gets past the JSON parser.
        QTest::newRow("salt with newline") << validWith("AAECAwQFBgcICQoLDA0ODw==", R"(AAECAwQF\nBgcICQoLDA0ODw==)");
        QTest::newRow("wrappedKey padding inside") << validWith("3q2+7w==", "3q==7w==");
        // Four characters make three bytes; the fifth carries six bits, too few for another byte.
        QTest::newRow("wrappedKey lone character") << validWith("3q2+7w==", "3q2+7");
        QTest::newRow("wrappedKey non-ascii") << validWith("3q2+7w==", "3q2+7\xc3\xa9==");
    }
    void damagedFilesAreFormatErrors()
    {
        QFETCH(QByteArray, text);
        // Another exception type fails the row, so errors of the JSON parser must reach the caller
        // as FormatError.
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)Keyfile::parse(text));
    }

    void errorNamesTheMember()
    {
        try {
            (void)Keyfile::parse(validWith(R"("wrappedKey":"3q2+7w==",)", ""));
            QFAIL("parsed a key file without a wrapped key");
        } catch (const FormatError &error) {
            // The message has to name the member at fault, both when it is missing, as here, and
            // when its value is bad, as below.
            QVERIFY2(QByteArray(error.what()).contains("wrappedKey"), error.what());
        }
        try {
            (void)Keyfile::parse(validWith("AAECAwQFBgcICQoLDA0ODw==", "AAEC*"));
            QFAIL("parsed a salt that is not Base64");
        } catch (const FormatError &error) {
            QVERIFY2(QByteArray(error.what()).contains("salt"), error.what());
        }
    }
};

// The tests need an event-capable application object but no GUI. The moc include below is needed
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestKeyfile)
#include "test_keyfile.moc"
