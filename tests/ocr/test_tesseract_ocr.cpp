#include "core/ocr/ocr_channel.h"
#include "platform/linux/gui/tesseract_text_recognizer.h"
#include "support/wait.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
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
    int y = 110;
    for (const QString &line : lines) {
        painter.drawText(60, y, line);
        y += 110;
    }
    return image;
}

QString withoutSpaces(QString text)
{
    text.remove(u' ');
    return text;
}

QVariant recognize(const OcrChannel &channel, const QByteArray &bytes, QString *errorCode = nullptr)
{
    try {
        return testing::wait(channel.handle(u"recognize"_s, QVariant(bytes)));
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
    void initTestCase() { QCOMPARE(m_recognizer->languages(), u"kor+eng"_s); }

    void openMpKeepsToTheRecognizingThread()
    {
        // Debian's Tesseract brings OpenMP; after a recognition, no parallel region of that thread
        // is active any more (the setting is the thread's own).
        using GetMaxActiveLevels = int (*)();
        const auto get = reinterpret_cast<GetMaxActiveLevels>(dlsym(RTLD_DEFAULT, "omp_get_max_active_levels"));
        QVERIFY(get);
        int before = -1;
        int after = -1;
        std::thread worker([&] {
            before = get();
            (void)m_recognizer->recognize(encode(page({u"Total"_s}), "PNG"));
            after = get();
        });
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
        QVERIFY2(lines.size() == 2, qPrintable(text));
        QVERIFY2(withoutSpaces(lines[0]).contains(u"영수증"_s), qPrintable(text));
        QVERIFY2(lines[1].contains(u"Invoice Total"_s), qPrintable(text));
        QVERIFY(!text.endsWith(u'\n'));
    }

    void answersAndFailures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("no text is not an error") << encode(page({}), "PNG") << QString() << QString();
        QTest::newRow("random bytes") << QByteArray(2048, '\x5a') << QString() << u"ocr_failed"_s;
        QByteArray truncated = encode(page({u"Total"_s}), "PNG");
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
        QCOMPARE(code, error);
        if (error.isEmpty())
            QVERIFY2(reply.toString().contains(text), qPrintable(reply.toString()));
    }

    void missingModelsAnswerOcrFailed()
    {
        QTemporaryDir empty;
        const OcrChannel channel(std::make_shared<platform::TesseractTextRecognizer>(empty.path()));
        QString code;
        (void)recognize(channel, encode(page({u"Total"_s}), "PNG"), &code);
        QCOMPARE(code, u"ocr_failed"_s);
    }
};

QTEST_MAIN(TestTesseractOcr)
#include "test_tesseract_ocr.moc"
