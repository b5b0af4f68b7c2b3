/*
 * Tests the host's plain functions with fixed inputs: picking a memo id from the command line,
 * converting and trimming arguments, scaling the window and choosing the title bar colour. They
 * work on values alone, so no window is opened and the test runs without a GUI application.
 */
#include "host_logic.h"

#include <QTest>

using namespace zevrin::host;
using namespace Qt::StringLiterals;

class TestHostLogic : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsTheMemoOfAClickedReminder_data()
    {
        QTest::addColumn<QStringList>("commandLine");
        QTest::addColumn<QString>("memo");
        QTest::newRow("none") << QStringList{u"zevrin"_s} << QString();
        QTest::newRow("memo") << QStringList{u"zevrin"_s, u"--memo"_s, u"abc-1"_s} << u"abc-1"_s;
        QTest::newRow("flag without id") << QStringList{u"zevrin"_s, u"--memo"_s} << QString();
        // The first entry is the program's own name and is skipped, so a program called --memo
        // followed by x opens nothing.
        QTest::newRow("program named --memo") << QStringList{u"--memo"_s, u"x"_s} << QString();
    }
    void findsTheMemoOfAClickedReminder()
    {
        QFETCH(QStringList, commandLine);
        QFETCH(QString, memo);
        QCOMPARE(memoToOpen(commandLine), memo);
    }

    void convertsArgumentsToUtf8_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("ascii") << u"--flag=1"_s << QByteArray("--flag=1");
        QTest::newRow("hangul") << u"제브린"_s << QByteArray("\xEC\xA0\x9C\xEB\xB8\x8C\xEB\xA6\xB0");
        // One emoji is two UTF-16 units but a single four-byte UTF-8 sequence; converting the
        // halves separately would give other bytes.
        QTest::newRow("emoji pair") << u"🔒"_s << QByteArray("\xF0\x9F\x94\x92");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + u"x"_s << QByteArray();
        // Half a surrogate pair makes the whole result empty: the valid "a" before it is not kept
        // either.
        QTest::newRow("lone low surrogate") << u"a"_s + QString(QChar(0xDC00)) << QByteArray();
    }
    void convertsArgumentsToUtf8()
    {
        QFETCH(QString, argument);
        QFETCH(QByteArray, utf8);
        // The length is passed along with the pointer, so the view doesn't depend on finding a
        // terminator.
        const std::string out =
            utf8FromUtf16(std::u16string_view(reinterpret_cast<const char16_t *>(argument.utf16()), argument.size()));
        QCOMPARE(QByteArray::fromStdString(out), utf8);
    }

    void looksAtNoMoreThanTheCommandLineLimit()
    {
        // Ten units over the limit: the extra ones are cut off and the rest is still converted,
        // not refused.
        const std::u16string longText(maxArgumentUnits + 10, u'a');
        QCOMPARE(utf8FromUtf16(longText).size(), maxArgumentUnits);
    }

    void dropsTheProgramPathAndKeepsOrder()
    {
        // Four entries go in and three come out. The empty last argument is kept, since dropping
        // it would change the count the program sees.
        const auto args = entryArguments({u"/usr/bin/zevrin"_s, u"one"_s, u"둘"_s, QString()});
        QCOMPARE(args.size(), std::size_t(3));
        QCOMPARE(args[0], std::string("one"));
        QCOMPARE(QString::fromStdString(args[1]), u"둘"_s);
        QCOMPARE(args[2], std::string());
        QVERIFY(entryArguments({u"/usr/bin/zevrin"_s}).empty());
        QVERIFY(entryArguments({}).empty());
    }

    void scalesTheWindowForTheMonitor_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("100 %") << 96 << QRect(10, 10, 1280, 720);
        QTest::newRow("125 %") << 120 << QRect(12, 12, 1600, 900);
        QTest::newRow("150 %") << 144 << QRect(15, 15, 1920, 1080);
        // Position and size are both scaled by dpi / 96. At 168 the factor is 1.75: 10 becomes
        // 17.5 and is cut to 17, while 1280 x 720 becomes 2240 x 1260 exactly.
        QTest::newRow("175 % truncates") << 168 << QRect(17, 17, 2240, 1260);
    }
    void scalesTheWindowForTheMonitor()
    {
        QFETCH(int, dpi);
        QFETCH(QRect, rect);
        QCOMPARE(scaledWindowRect(QPoint(10, 10), QSize(1280, 720), dpi), rect);
    }

    void followsTheAppColourMode()
    {
        // The input reads as "light mode", so 0 means a dark title bar and 1 a light one. Without
        // a value the answer stays empty instead of falling back to either.
        QCOMPARE(darkTitleBar(0u), std::optional<bool>(true));
        QCOMPARE(darkTitleBar(1u), std::optional<bool>(false));
        QCOMPARE(darkTitleBar(std::nullopt), std::optional<bool>());
    }
};

QTEST_GUILESS_MAIN(TestHostLogic)
#include "test_host_logic.moc"
