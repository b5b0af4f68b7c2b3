/*
 * Runs the real Tesseract recognizer on pages drawn with QPainter and encoded in memory. Calls go
 * straight to the recognizer where languages, threads, progress or exception types matter, and
 * through OcrChannel where the answer or error code does. One recognizer serves nearly all tests,
 * so an engine it keeps is reused from one to the next, and a cancelled page must not spoil later
 * ones. The results depend on the installed fonts and language models, so the checks look for
 * telling fragments and not for whole texts.
 */
#include "core/ocr/ocr_channel.h"
#include "platform/qt/tesseract_text_recognizer.h"
#include "support/wait.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <dlfcn.h>
#include <mutex>
#include <thread>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

QByteArray encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A page of printed text: black on white, large and clean, as a scan or screenshot would be.
QImage page(const QStringList &lines, QSize size = {1400, 420})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    QFont font(u"Noto Sans CJK KR"_s);
    font.setPixelSize(56);
    painter.setFont(font);
    // Baselines are 110 pixels apart. Two lines sit at 110 and 220 within the default height of
    // 420; thirty lines end at 110 + 29 * 110 = 3300, which needs the taller page of 3400.
    int y = 110;
    for (const QString &line : lines) {
        painter.drawText(60, y, line);
        y += 110;
    }
    return image;
}

// Recognition may put blanks between Korean or Japanese characters, so such lines are compared
// without them.
QString withoutSpaces(QString text)
{
    text.remove(u' ');
    return text;
}

// Gives a null value when the call fails. The error code is written only then, so a caller's
// string that is still empty afterwards means success. Other exception types are not caught.
QVariant recognize(const OcrChannel &channel, const QVariant &argument, QString *errorCode = nullptr)
{
    try {
        return testing::wait(channel.handle(u"recognize"_s, argument));
    } catch (const MethodCallError &error) {
        if (errorCode)
            *errorCode = error.code();
        return {};
    }
}

} // namespace

class TestTesseractOcr : public QObject
{
    Q_OBJECT

    std::shared_ptr<platform::TesseractTextRecognizer> m_recognizer =
        std::make_shared<platform::TesseractTextRecognizer>();

private Q_SLOTS:
    // Runs before the other tests, and Qt Test skips those if it fails, so missing models show up
    // here first.
    void initTestCase() { QCOMPARE(m_recognizer->languages(), u"kor+eng"_s); }

    void openMpKeepsToTheRecognizingThread()
    {
        // Debian's Tesseract brings OpenMP; after a recognition, no parallel region of that thread
        // is active any more (the setting is the thread's own).
        using GetMaxActiveLevels = int (*)();
        // Looked up at run time among the loaded libraries, so the test need not link OpenMP
        // itself. The result is null when no loaded library offers the function, hence the check
        // before calling it.
        const auto get = reinterpret_cast<GetMaxActiveLevels>(dlsym(RTLD_DEFAULT, "omp_get_max_active_levels"));
        QVERIFY(get);
        int before = -1;
        int after = -1;
        // A fresh thread starts with the default setting, which earlier recognitions on other
        // threads have not changed. The value read beforehand must be above 0, or the 0 afterwards
        // would prove nothing.
        std::thread worker([&] {
            before = get();
            (void)m_recognizer->recognize(encode(page({u"Total"_s}), "PNG"), {});
            after = get();
        });
        // Joining also makes both values safe to read here, as the worker wrote them without a
        // lock.
        worker.join();
        QVERIFY(before > 0);
        QCOMPARE(after, 0);
    }

    void readsKoreanAndEnglishLines()
    {
        const OcrChannel channel(m_recognizer);
        const QString text =
            recognize(channel, encode(page({u"영수증 합계 금액"_s, u"Invoice Total 42000"_s}), "PNG")).toString();
        const QStringList lines = text.split(u'\n');
        // Exactly two lines: a blank line between them or a line feed at the end would make a
        // third.
        QVERIFY2(lines.size() == 2, qPrintable(text));
        QVERIFY2(withoutSpaces(lines[0]).contains(u"영수증"_s), qPrintable(text));
        QVERIFY2(lines[1].contains(u"Invoice Total"_s), qPrintable(text));
        QVERIFY(!text.endsWith(u'\n'));
    }

    void theInterfaceLanguageIsReadWithKoreanAndEnglish_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("models");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // The model of the interface language comes first, followed by Korean and English.
        QTest::newRow("ja") << u"ja"_s << u"jpn+kor+eng"_s << u"領収書の合計金額"_s << u"合計金額"_s;
        QTest::newRow("vi") << u"vi"_s << u"vie+kor+eng"_s << u"Hóa đơn tổng cộng"_s << u"Hóa đơn"_s;
        // Korean is already in the fixed pair, so it is not listed twice.
        QTest::newRow("ko") << u"ko"_s << u"kor+eng"_s << u"영수증 합계"_s << u"영수증"_s;
    }
    void theInterfaceLanguageIsReadWithKoreanAndEnglish()
    {
        QFETCH(QString, language);
        QFETCH(QString, models);
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(m_recognizer->languages(language), models);
        const OcrChannel channel(m_recognizer);
        const OcrCall call{.image = encode(page({line, u"Invoice Total 42000"_s}), "PNG"),
                           .options = {.language = language, .monitor = {}}};
        const QString text = recognize(channel, QVariant::fromValue(call)).toString();
        const QStringList lines = text.split(u'\n');
        QVERIFY2(lines.size() == 2, qPrintable(text));
        // The expected text loses its blanks too, since "Hóa đơn" contains one and would otherwise
        // never match.
        QVERIFY2(withoutSpaces(lines[0]).contains(withoutSpaces(expected)), qPrintable(text));
        QVERIFY2(lines[1].contains(u"Invoice Total"_s), qPrintable(text));
    }

    void aRecognitionStopsWhenCancelledAndTheEngineReadsOn()
    {
        // A long page, cancelled at its first report of progress (on the worker thread).
        QStringList lines;
        for (int i = 0; i < 30; ++i)
            lines << u"Line %1 of a long contract: the tenant pays the deposit"_s.arg(i);
        const QByteArray longPage = encode(page(lines, {2400, 3400}), "PNG");
        // Declared first and assigned afterwards because the callback needs the monitor it belongs
        // to. Capturing by reference sees the assigned pointer, where a copy would still be null,
        // and it avoids a monitor that owns itself.
        std::shared_ptr<RecognitionMonitor> monitor;
        monitor = std::make_shared<RecognitionMonitor>([&monitor](int) { monitor->cancel(); });
        // Called without the channel, since only here is the cancellation still visible as its own
        // exception type.
        QVERIFY_THROWS_EXCEPTION(RecognitionCancelled,
                                 (void)m_recognizer->recognize(longPage, {.language = {}, .monitor = monitor}));
        // Shows that the page was given up midway and not read to its end first.
        QVERIFY(monitor->percent() < 100);
        // Through the channel a cancelled call ends as any failed one.
        const OcrChannel channel(m_recognizer);
        // The same monitor is used again and is still cancelled, so this call has no chance to
        // finish.
        QString code;
        (void)recognize(
            channel, QVariant::fromValue(OcrCall{.image = longPage, .options = {.language = {}, .monitor = monitor}}),
            &code);
        QCOMPARE(code, u"ocr_failed"_s);
        // The engine kept after the cancelled page reads the next one whole, with its progress.
        QList<int> reported;
        // Progress may be reported from another thread, so appending is guarded. The checks below
        // read the list without the lock because recognize() has returned by then.
        std::mutex reportedLock;
        auto watching = std::make_shared<RecognitionMonitor>([&](int percent) {
            const std::lock_guard lock(reportedLock);
            reported << percent;
        });
        const QString text = m_recognizer->recognize(encode(page({u"Invoice Total 42000"_s}), "PNG"),
                                                     {.language = {}, .monitor = watching});
        QVERIFY2(text.contains(u"Invoice Total"_s), qPrintable(text));
        QVERIFY(!reported.isEmpty());
        QCOMPARE(reported.last(), 100);
        // Progress may repeat a value but must not go back.
        QVERIFY(std::is_sorted(reported.begin(), reported.end()));
    }

    void twoPagesAtOnceEachGetTheirText()
    {
        // The kept engine reads one page at a time; a page that starts meanwhile gets its own.
        const OcrChannel channel(m_recognizer);
        // Both calls are started before either is awaited, so they can overlap. The pages share no
        // word, so an exchanged answer would fail.
        QCoro::Task<QVariant> first =
            channel.handle(u"recognize"_s, QVariant(encode(page({u"First receipt"_s}), "PNG")));
        QCoro::Task<QVariant> second =
            channel.handle(u"recognize"_s, QVariant(encode(page({u"Second invoice"_s}), "PNG")));
        QVERIFY(testing::wait(std::move(first)).toString().contains(u"First receipt"_s));
        QVERIFY(testing::wait(std::move(second)).toString().contains(u"Second invoice"_s));
    }

    void answersAndFailures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("no text is not an error") << encode(page({}), "PNG") << QString() << QString();
        QTest::newRow("random bytes") << QByteArray(2048, '\x5a') << QString() << u"ocr_failed"_s;
        QByteArray truncated = encode(page({u"Total"_s}), "PNG");
        // A third of a PNG still begins like a valid one, unlike the random bytes above, so the
        // damage has to be noticed beyond the signature.
        truncated.truncate(truncated.size() / 3);
        QTest::newRow("truncated png") << truncated << QString() << u"ocr_failed"_s;
        // Wider than the engine accepts: scaled down first, still read.
        QTest::newRow("oversized jpeg") << encode(page({u"Oversized receipt"_s}, {9600, 260}), "JPG")
                                        << u"Oversized receipt"_s << QString();
    }
    void answersAndFailures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QString, error);
        const OcrChannel channel(m_recognizer);
        QString code;
        const QVariant reply = recognize(channel, bytes, &code);
        // Also guards the successful rows, where the code must have stayed empty. The text is
        // compared only for those.
        QCOMPARE(code, error);
        if (error.isEmpty())
            QVERIFY2(reply.toString().contains(text), qPrintable(reply.toString()));
    }

    void missingModelsAnswerOcrFailed()
    {
        // An empty folder takes the place of the model directory. Constructing the recognizer
        // there must not throw, as that happens outside the helper's try block; the failure
        // belongs to the call. The page itself is readable, so the models are the only cause.
        QTemporaryDir empty;
        const OcrChannel channel(std::make_shared<platform::TesseractTextRecognizer>(empty.path()));
        QString code;
        (void)recognize(channel, encode(page({u"Total"_s}), "PNG"), &code);
        QCOMPARE(code, u"ocr_failed"_s);
    }
};

// The pages are drawn with fonts, which need a QGuiApplication.
QTEST_MAIN(TestTesseractOcr)
#include "test_tesseract_ocr.moc"
