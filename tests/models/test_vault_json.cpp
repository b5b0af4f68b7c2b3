/*
 * Checks that a Vault's two JSON writers, the tree from toJson() and the direct toJsonBytes(),
 * give the same bytes, and that the readers restore those bytes or refuse bad ones with a
 * FormatError. Sample vaults go through a writer and often back through a reader, while
 * hand-written byte strings go straight to the reader. A slot ending in _data fills the table for
 * the slot of the same name, which Qt Test runs once per row. The slots share no state, so their
 * order does not matter.
 */
#include "data/models/format_error.h"
#include "data/models/vault.h"
#include "data/models/vault_buffer_reader.h"
#include "rich_vault.h"

#include <QTest>

#include <stdexcept>

using namespace zevrin;

namespace {

// Gives the reference bytes for the direct writer. dump() without arguments adds no whitespace and
// throws on invalid UTF-8, so the tree must hold valid UTF-8 even for a vault with lone
// surrogates.
QByteArray treeDump(const Vault &vault)
{
    return QByteArray::fromStdString(vault.toJson().dump());
}

// A memo document in the stored form around one title given as raw JSON text.
QByteArray memoWithTitle(const QByteArray &title)
{
    // The title goes in verbatim, its quotes included, so malformed bytes reach the parser
    // unchanged. Id and both timestamps are well formed, which leaves the title as the one
    // possible cause of a refusal.
    return R"({"passwords":[{"id":"m","title":)" + title +
           R"(,"createdAt":"2025-03-01T00:00:00","updatedAt":"2025-03-01T00:00:00"}]})";
}

} // namespace

class TestVaultJson : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void directWriterMatchesTreeDump_data()
    {
        QTest::addColumn<Vault>("vault");
        QTest::newRow("empty") << Vault();
        QTest::newRow("rich") << test::makeRichVault();
        QTest::newRow("lone surrogates") << test::makeRichVault(true);
        Vault noRule = test::makeRichVault();
        noRule.passwordRule.reset();
        QTest::newRow("no rule") << noRule;
        // A new rule starts with default segments, so they are cleared to reach the empty list.
        // With storeBase off both writers must leave out the word "hidden" in the same way.
        Vault emptyRule;
        emptyRule.passwordRule = PasswordRule();
        emptyRule.passwordRule->segments.clear();
        emptyRule.passwordRule->storeBase = false;
        emptyRule.passwordRule->base = QStringLiteral("hidden");
        QTest::newRow("rule without segments") << emptyRule;
    }
    void directWriterMatchesTreeDump()
    {
        QFETCH(Vault, vault);
        QCOMPARE(vault.toJsonBytes(), treeDump(vault));
    }

    // The writer takes plain ASCII four units at a time: a character that needs care at every
    // place within and around such a block must still come out as the tree writer writes it.
    void everyCharacterAtEveryPlaceMatchesTreeDump()
    {
        // The set mixes units that need an escape (quote, backslash, 0, 0x1f), plain ASCII at its
        // edges (0x20, 0x7f) and units that take two or three UTF-8 bytes (0x80, 0xe9, 0xff,
        // 0xd55c).
        const QList<QChar> awkward{u'"',        u'\\',       QChar(0),    QChar(0x1f),   QChar(0x20),
                                   QChar(0x7f), QChar(0x80), QChar(0xe9), QChar(0xd55c), QChar(0xff)};
        Vault vault;
        for (const QChar c : awkward) {
            // Ten places cover two blocks of four units and a tail of two, so a character is met
            // at each offset of a block and in the remainder.
            for (int at = 0; at < 10; ++at) {
                QString title = QStringLiteral("abcdefghij");
                title[at] = c;
                PasswordEntry memo = PasswordEntry::create(title, QString(), QString(), Timestamp::now());
                // The id names the case, so the quote (34) at place 3 is "m34-3" and a differing
                // byte can be traced to its memo.
                memo.id = QStringLiteral("m%1-%2").arg(c.unicode()).arg(at);
                vault.passwords.append(memo);
            }
        }
        QCOMPARE(vault.toJsonBytes(), treeDump(vault));
    }

    // Uses the sample without lone surrogates, because those are replaced in writing and the vault
    // read back would not equal the first.
    void roundTripsByteForByte()
    {
        const Vault vault = test::makeRichVault();
        const QByteArray bytes = vault.toJsonBytes();
        const Vault read = Vault::fromJsonBytes(bytes);
        QCOMPARE(read, vault);
        QCOMPARE(read.toJsonBytes(), bytes);
    }

    void writesTextsAsUtf8WithMinimalEscapes()
    {
        Vault vault;
        PasswordEntry memo = PasswordEntry::create(QString(), QString(), QString(), Timestamp::now());
        memo.id = QStringLiteral("m");
        memo.title = QString(QChar(0)) + QStringLiteral("\x01\x1f\x7f\b\f\n\r\t\"\\/é한😀");
        vault.passwords.append(memo);
        const QByteArray bytes = vault.toJsonBytes();
        // The raw string pieces are the escapes as they appear in the output, the plain pieces are
        // real bytes. 0x7f and the solidus stay unescaped, and the three non-ASCII characters take
        // two, three and four bytes.
        QVERIFY2(bytes.contains(R"("title":"\u0000\u0001\u001f)"
                                "\x7f"
                                R"(\b\f\n\r\t\"\\/)"
                                "\xc3\xa9\xed\x95\x9c\xf0\x9f\x98\x80\""),
                 bytes.constData());
    }

    // The replacement must happen in writing: the reader refuses lone surrogates, escaped or
    // encoded, so bytes that still held one would throw here instead of giving U+FFFD.
    void unpairedSurrogatesBecomeReplacementCharacters()
    {
        const Vault vault = Vault::fromJsonBytes(test::makeRichVault(true).toJsonBytes());
        QCOMPARE(vault.passwords[2].userId, QStringLiteral("\uFFFDx\uFFFD\uFFFD"));
        QCOMPARE(vault.passwords[2].url, QStringLiteral("\uFFFD"));
    }

    void readsEscapesAndNonAsciiText_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("escaped latin") << QByteArray(R"("caf\u00e9")") << QStringLiteral("café");
        QTest::newRow("escaped pair") << QByteArray(R"("\ud83d\ude00")") << QStringLiteral("😀");
        QTest::newRow("raw emoji") << QByteArray("\"\xf0\x9f\x98\x80\"") << QStringLiteral("😀");
        QTest::newRow("raw korean") << QByteArray("\"\xed\x95\x9c\"") << QStringLiteral("한");
        // The expected text is joined from three parts and has three characters; a reader that
        // stopped at the NUL would return just "a".
        QTest::newRow("escaped nul") << QByteArray(R"("a\u0000b")")
                                     << (QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
        QTest::newRow("escaped solidus") << QByteArray(R"("a\/b")") << QStringLiteral("a/b");
    }
    void readsEscapesAndNonAsciiText()
    {
        QFETCH(QByteArray, title);
        QFETCH(QString, expected);
        QCOMPARE(Vault::fromJsonBytes(memoWithTitle(title)).passwords.at(0).title, expected);
    }

    void rejectsMalformedUtf8_data()
    {
        QTest::addColumn<QByteArray>("title");
        // The z also ends the hex escape in this literal: a hex digit such as b in its place would
        // be taken as part of \x80.
        QTest::newRow("stray continuation") << QByteArray("\"a\x80z\"");
        // Decoded without a length check, C0 AF gives 0x2F, the solidus, and so does E0 80 AF in
        // the next row. UTF-8 allows just the shortest form.
        QTest::newRow("overlong slash") << QByteArray("\"\xc0\xaf\"");
        QTest::newRow("overlong three bytes") << QByteArray("\"\xe0\x80\xaf\"");
        QTest::newRow("truncated sequence") << QByteArray("\"\xe2\x82\"");
        // These bytes would decode to U+D800, and F4 90 80 80 in the next row to U+110000, one
        // past the last code point.
        QTest::newRow("encoded surrogate") << QByteArray("\"\xed\xa0\x80\"");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\"\xf4\x90\x80\x80\"");
        QTest::newRow("byte FF") << QByteArray("\"\xff\"");
        QTest::newRow("lead byte at end") << QByteArray("\"\xc3\"");
        // From here the bytes are valid UTF-8, so the refusal has to come from decoding the
        // escapes or, in the last row, from JSON's ban on raw control characters in texts.
        QTest::newRow("escaped lone high surrogate") << QByteArray(R"("\ud800")");
        QTest::newRow("escaped lone low surrogate") << QByteArray(R"("\udc00")");
        QTest::newRow("escaped reversed pair") << QByteArray(R"("\ude00\ud83d")");
        QTest::newRow("raw control character") << QByteArray("\"a\nb\"");
    }
    void rejectsMalformedUtf8()
    {
        QFETCH(QByteArray, title);
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)Vault::fromJsonBytes(memoWithTitle(title)));
    }

    void rejectsMalformedJson_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blank") << QByteArray("  \n");
        QTest::newRow("unclosed") << QByteArray("{");
        QTest::newRow("bad array") << QByteArray(R"({"passwords":[})");
        QTest::newRow("trailing garbage") << QByteArray("{} x");
        QTest::newRow("trailing comma") << QByteArray(R"({"passwords":[],})");
        QTest::newRow("single quotes") << QByteArray("{'passwords':[]}");
        QTest::newRow("comment") << QByteArray("{/* */}");
        // This and the next two rows are valid JSON, refused because a vault document must be an
        // object.
        QTest::newRow("array document") << QByteArray("[]");
        QTest::newRow("null document") << QByteArray("null");
        QTest::newRow("number document") << QByteArray("5");
        // The explicit length keeps the NUL in the array; without it the text would end at the NUL
        // and be a valid "{}".
        QTest::newRow("nul byte") << QByteArray("{}\0", 3);
        QTest::newRow("malformed number") << QByteArray(R"({"x":01})");
        QTest::newRow("number beyond double range") << QByteArray(R"({"x":1e400})");
        // The six bytes are a byte order mark and "{}" in little-endian UTF-16, which must not be
        // detected and converted.
        QTest::newRow("not utf-16") << QByteArray("\xff\xfe{\0}\0", 6);
    }
    void rejectsMalformedJson()
    {
        QFETCH(QByteArray, document);
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)Vault::fromJsonBytes(document));
    }

    void readsNumbersBeyond64BitsUnderUnknownKeys_data()
    {
        QTest::addColumn<QByteArray>("number");
        QTest::newRow("integer beyond 64 bits") << QByteArray("44444444444444444449");
        QTest::newRow("negative beyond 64 bits") << QByteArray("-44444444444444444449");
    }
    void readsNumbersBeyond64BitsUnderUnknownKeys()
    {
        QFETCH(QByteArray, number);
        // The category after the number shows that reading goes on past the skipped value and does
        // not stop there.
        const Vault vault =
            Vault::fromJsonBytes(QByteArray(R"({"futureKey":)" + number + R"(,"categories":[{"id":"c","name":"n"}]})"));
        QCOMPARE(vault.categories.size(), 1);
        // In a field that holds an integer they are still refused.
        QVERIFY_THROWS_EXCEPTION(
            FormatError, (void)Vault::fromJsonBytes(QByteArray(R"({"passwordRule":{"minLength":)" + number + "}}")));
    }

    void readsDeepNestingUnderUnknownKeys()
    {
        const QByteArray deep = QByteArray(5000, '[') + QByteArray(5000, ']');
        QCOMPARE(Vault::fromJsonBytes(QByteArray(R"({"futureKey":)" + deep + "}")), Vault());
        // One bracket too many must still be noticed, so a skipped value is checked for balance
        // and not merely passed over.
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)Vault::fromJsonBytes(QByteArray(R"({"futureKey":)" + deep + "]}")));
    }

    void oneBadRecordFailsTheWholeDocument()
    {
        Vault vault = test::makeRichVault();
        QByteArray bytes = vault.toJsonBytes();
        // Break only the last archive entry's kind of timestamp.
        const qsizetype last = bytes.lastIndexOf(R"("updatedAt":")");
        // The 13 bytes replaced are the key, colon and opening quote, so an x lands before the
        // timestamp. Archives are written after passwords, and neither categories nor the rule has
        // this key, so the last match lies in archive index 1.
        bytes.replace(last, 13, R"("updatedAt":"x)");
        try {
            (void)Vault::fromJsonBytes(bytes);
            QFAIL("the document was read");
        } catch (const FormatError &error) {
            QVERIFY2(QByteArray(error.what()).contains(R"("archives"[1])"), error.what());
        }
    }

    // A buffer with room after its text is read where it lies, with the same result and errors.
    void readsABufferWithRoomInPlace()
    {
        const Vault vault = test::makeRichVault();
        QByteArray roomy;
        roomy.reserve(vault.toJsonBytes().size() + 256);
        roomy.append(vault.toJsonBytes());
        // Confirms the spare room first; otherwise the next comparison could pass by way of the
        // copying path.
        QVERIFY(roomy.capacity() - roomy.size() >= 64);
        QCOMPARE(vaultFromJsonBuffer(roomy), vault);
        QCOMPARE(vaultFromJsonBuffer(vault.toJsonBytes()), vault); // no room: read from a copy

        // Drops the closing brace, leaving an unclosed document.
        roomy.chop(1);
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)vaultFromJsonBuffer(roomy));
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)vaultFromJsonBuffer(QByteArray()));
    }

    void refusesToWriteAnUnsetTimestamp()
    {
        Vault vault;
        // A default-made entry has no timestamps set. Both writers must throw, and with
        // std::invalid_argument, since the fault lies in the record and not in a document being
        // read.
        vault.passwords.append(PasswordEntry{});
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)vault.toJsonBytes());
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)vault.toJson());
    }
};

// Supplies a main() without a GUI application. The .moc include has to follow the class because
// Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestVaultJson)
#include "test_vault_json.moc"
