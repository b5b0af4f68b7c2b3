/*
 * Checks the OCR method channel by calling its handler directly, then through a service and a
 * registry, and checks how recognised text is joined to an existing description. An echoing
 * recognizer takes the engine's place, so each successful answer shows which bytes and language
 * reached it. The table-driven test folds return values and exceptions into one Reply, so success
 * and failure rows share the same comparisons. Unusable images end as bad_image, while a failed,
 * cancelled or absent recognizer ends as ocr_failed.
 */
#include "core/ocr/ocr_channel.h"
#include "core/ocr/ocr_service.h"
#include "ports/method_channel_registry.h"
#include "support/wait.h"

#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

// Echoes the image bytes as the text (after the interface language, when one was given), or
// fails when they say so.
class EchoRecognizer final : public TextRecognizer
{
public:
    // The order matters: failure and cancellation come before the progress report, so a cancelled
    // call never reports 100. With language "ja" and the bytes of "本文" the result is "ja:本文";
    // without a language it is the bare text.
    QString recognize(const QByteArray &image, const RecognitionOptions &options) const override
    {
        if (image == "undecodable")
            throw RecognitionError(u"cannot decode"_s);
        // The monitor is optional, so it is tested before use here and below.
        if (options.monitor && options.monitor->cancelled())
            throw RecognitionCancelled();
        if (options.monitor)
            options.monitor->report(100);
        const QString text = QString::fromUtf8(image);
        return options.language.isEmpty() ? text : options.language + u':' + text;
    }
};

// Outcome of one call in comparable form. The code is filled for errors alone, and
// "notImplemented" leaves both other fields empty.
struct Reply
{
    QString kind; // "text", "error", "notImplemented"
    QString code;
    QString value; // text or message
};

// Waits inside the try block, so an exception stored in the task surfaces here as well as one
// thrown directly. Any other exception type passes through and fails the test.
Reply call(const OcrChannel &channel, const QString &method, const QVariant &argument)
{
    try {
        const QVariant result = testing::wait(channel.handle(method, argument));
        return {u"text"_s, {}, result.toString()};
    } catch (const MethodCallError &error) {
        return {u"error"_s, error.code(), error.message()};
    } catch (const MethodNotImplemented &) {
        return {u"notImplemented"_s, {}, {}};
    }
}

} // namespace

class TestOcrChannel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replies_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("value");
        QTest::newRow("text") << u"recognize"_s << QVariant(QByteArray("첫 줄\nsecond line")) << u"text"_s << QString()
                              << u"첫 줄\nsecond line"_s;
        // Method names are matched with case, so this is as unknown as "translate".
        QTest::newRow("method with a capital R")
            << u"Recognize"_s << QVariant(QByteArray("x")) << u"notImplemented"_s << QString() << QString();
        QTest::newRow("unknown method") << u"translate"_s << QVariant(QByteArray("x")) << u"notImplemented"_s
                                        << QString() << QString();
        QTest::newRow("no argument") << u"recognize"_s << QVariant() << u"error"_s << u"bad_image"_s
                                     << u"empty image bytes"_s;
        QTest::newRow("empty bytes") << u"recognize"_s << QVariant(QByteArray()) << u"error"_s << u"bad_image"_s
                                     << u"empty image bytes"_s;
        QTest::newRow("list of integers") << u"recognize"_s << QVariant(QVariantList{137, 80, 78, 71}) << u"error"_s
                                          << u"bad_image"_s << u"empty image bytes"_s;
        // QVariant would convert a string to bytes on request, giving a non-empty "png". The
        // expected error means the channel has to look at the stored type instead of relying on
        // that conversion.
        QTest::newRow("text instead of bytes")
            << u"recognize"_s << QVariant(u"png"_s) << u"error"_s << u"bad_image"_s << u"empty image bytes"_s;
        // The recognizer's own message, "cannot decode", is replaced by a fixed one before it
        // reaches the caller.
        QTest::newRow("undecodable bytes") << u"recognize"_s << QVariant(QByteArray("undecodable")) << u"error"_s
                                           << u"ocr_failed"_s << u"recognition failed"_s;
        // The program's own calls carry the interface language (and may carry a monitor).
        QTest::newRow("call with options")
            << u"recognize"_s
            << QVariant::fromValue(OcrCall{.image = "本文", .options = {.language = u"ja"_s, .monitor = {}}})
            << u"text"_s << QString() << u"ja:本文"_s;
        QTest::newRow("call with options and no bytes")
            << u"recognize"_s
            << QVariant::fromValue(OcrCall{.image = {}, .options = {.language = u"ja"_s, .monitor = {}}}) << u"error"_s
            << u"bad_image"_s << u"empty image bytes"_s;
        // Cancelled while the table is built, long before the call runs. The shared pointer inside
        // the stored OcrCall keeps the monitor alive until then, and "page" would be echoed if the
        // flag were ignored.
        auto cancelled = std::make_shared<RecognitionMonitor>();
        cancelled->cancel();
        QTest::newRow("cancelled call") << u"recognize"_s
                                        << QVariant::fromValue(OcrCall{
                                               .image = "page", .options = {.language = {}, .monitor = cancelled}})
                                        << u"error"_s << u"ocr_failed"_s << u"recognition failed"_s;
    }
    void replies()
    {
        QFETCH(QString, method);
        QFETCH(QVariant, argument);
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(QString, value);
        const OcrChannel channel(std::make_shared<EchoRecognizer>());
        const Reply reply = call(channel, method, argument);
        QCOMPARE(reply.kind, kind);
        QCOMPARE(reply.code, code);
        QCOMPARE(reply.value, value);
    }

    void missingRecognizerFailsInsteadOfSayingNoText()
    {
        // The image is not empty, so bad_image cannot be the reason. An empty answer would look
        // like a page without writing, hence the error.
        const OcrChannel channel(nullptr);
        const Reply reply = call(channel, u"recognize"_s, QVariant(QByteArray("png")));
        QCOMPARE(reply.code, u"ocr_failed"_s);
        QCOMPARE(reply.value, u"recognition failed"_s);
    }

    void severalCallsInFlightEachGetTheirOwnAnswer()
    {
        MethodChannelRegistry channels;
        channels.registerChannel(ocrChannelName, OcrChannel(std::make_shared<EchoRecognizer>()).handler());
        ChannelOcrService service(channels);
        // All started before any is awaited; every answer belongs to its own call.
        std::vector<QCoro::Task<QString>> calls;
        // QCoro tasks start when called, not when awaited. Each image differs, "image 0" to "image
        // 5", so a swapped answer would show.
        for (int i = 0; i < 6; ++i)
            calls.push_back(service.recognize(QByteArray("image ") + QByteArray::number(i), {}));
        // A task can be moved but not copied, and its result is taken once, so each is moved out
        // of the vector.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(testing::wait(std::move(calls[size_t(i)])), u"image %1"_s.arg(i));
    }

    void serviceHandsTheLanguageAndMonitorToTheRecognizer()
    {
        MethodChannelRegistry channels;
        channels.registerChannel(ocrChannelName, OcrChannel(std::make_shared<EchoRecognizer>()).handler());
        ChannelOcrService service(channels);
        // Declared before the monitor because the callback holds a reference to it.
        QList<int> reported;
        auto monitor = std::make_shared<RecognitionMonitor>([&reported](int percent) { reported << percent; });
        QCOMPARE(testing::wait(service.recognize("scan", {.language = u"vi"_s, .monitor = monitor})), u"vi:scan"_s);
        // The recognizer reports once, so a single 100 proves that the caller's own monitor
        // arrived and not a substitute.
        QCOMPARE(reported, QList<int>{100});
        // The flag stays on the shared monitor, so a second call with it fails. The channel has
        // turned RecognitionCancelled into a MethodCallError by the time the service rethrows it.
        monitor->cancel();
        QVERIFY_THROWS_EXCEPTION(MethodCallError,
                                 testing::wait(service.recognize("scan", {.language = u"vi"_s, .monitor = monitor})));
    }

    void serviceReadsNullAsEmptyAndFailsWithoutHandler()
    {
        MethodChannelRegistry channels;
        ChannelOcrService service(channels);
        // A channel that was never registered and one registered without a handler fail alike.
        // Each later registration under the same name replaces the one before.
        QVERIFY_THROWS_EXCEPTION(MethodNotImplemented, testing::wait(service.recognize("png", {})));
        channels.registerChannel(ocrChannelName);
        QVERIFY_THROWS_EXCEPTION(MethodNotImplemented, testing::wait(service.recognize("png", {})));
        // Returns a null QVariant, which the service must hand on as an empty string and not as an
        // error.
        channels.registerChannel(ocrChannelName, [](QString, QVariant) -> QCoro::Task<QVariant> { co_return {}; });
        QCOMPARE(testing::wait(service.recognize("png", {})), QString());
        channels.registerChannel(ocrChannelName, [](QString, QVariant) -> QCoro::Task<QVariant> {
            throw MethodCallError(u"ocr_failed"_s, u"recognition failed"_s);
            // Never reached, but co_return is what makes this lambda a coroutine. Without it the
            // exception would leave the call itself instead of being stored in the task.
            co_return {};
        });
        QVERIFY_THROWS_EXCEPTION(MethodCallError, testing::wait(service.recognize("png", {})));
    }

    void mergeOcrText_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("recognized");
        QTest::addColumn<QString>("merged");
        QTest::newRow("empty description") << QString() << u"  영수증 #tax \n"_s << u"영수증 #tax"_s;
        // White space at the end of the description goes first, then exactly one line feed joins
        // the parts: "Lease\n  \n" becomes "Lease", and the result is "Lease\nPage 1".
        QTest::newRow("trailing blanks") << u"Lease\n  \n"_s << u"\tPage 1"_s << u"Lease\nPage 1"_s;
        QTest::newRow("two blanks and a line feed") << u"memo  \n"_s << u"text"_s << u"memo\ntext"_s;
        // With nothing to add, the description stays untouched, its trailing blanks included.
        QTest::newRow("white space only") << u"keep  "_s << u" \n\t "_s << u"keep  "_s;
        // A description of white space counts as empty, so no line feed is put in front of the
        // text.
        QTest::newRow("blank description") << u" \n "_s << u"x"_s << u"x"_s;
    }
    void mergeOcrText()
    {
        QFETCH(QString, existing);
        QFETCH(QString, recognized);
        QFETCH(QString, merged);
        // The qualifier is needed because this slot has the same name as the free function and
        // hides it.
        QCOMPARE(zevrin::mergeOcrText(existing, recognized), merged);
    }
};

QTEST_GUILESS_MAIN(TestOcrChannel)
#include "test_ocr_channel.moc"
