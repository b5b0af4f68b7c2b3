/*
 * Writes small PDFs in memory with QPdfWriter and reads them back through the renderer, so no
 * sample files are needed. It checks page count, sizes in points and a few pixels, then the limits
 * on large renders and the refusal of unreadable input. Pages out of range must give an empty size
 * or a null image.
 */
#include "platform/qt/qt_pdf_renderer.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

// A document of `pages` A4 pages, each with a black bar at its top left.
QByteArray pdfOf(int pages, QPageSize size = QPageSize(QPageSize::A4))
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(size);
    // At 72 dots per inch one painter unit is one point, the unit the page sizes are compared in.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // The writer opens with a first page, so a new one is needed only between pages.
        if (i > 0)
            writer.newPage();
        painter.fillRect(QRect(0, 0, 200, 40), Qt::black);
        painter.drawText(QPoint(20, 100), u"Page %1"_s.arg(i + 1));
    }
    // Ending the painter completes the PDF; bytes taken earlier would lack its end.
    painter.end();
    return bytes;
}

} // namespace

class TestQtPdfRenderer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensAndRendersEveryPage()
    {
        platform::QtPdfRenderer renderer;
        const auto document = renderer.open(pdfOf(3));
        QVERIFY(document);
        QCOMPARE(document->pageCount(), 3);
        const QSizeF a4 = document->pageSize(0);
        // A4 is about 595 by 842 points; the tolerance absorbs rounding.
        QVERIFY(qAbs(a4.width() - 595) < 2 && qAbs(a4.height() - 842) < 2);
        QVERIFY(document->pageSize(3).isEmpty());
        for (int page = 0; page < 3; ++page) {
            const QImage image = document->render(page, (a4 * 2).toSize());
            QCOMPARE(image.size(), (a4 * 2).toSize());
            // White paper with the drawn bar.
            QCOMPARE(QColor(image.pixel(image.width() - 5, image.height() - 5)), QColor(Qt::white));
            // Drawn at two pixels per point, so this is the point (10, 10). Dark grey passes too,
            // as smoothing may soften an edge.
            QVERIFY(qGray(image.pixel(20, 20)) < 60);
        }
        QVERIFY(document->render(3, QSize(100, 100)).isNull());
    }

    void renderingIsBounded()
    {
        platform::QtPdfRenderer renderer;
        const auto document = renderer.open(pdfOf(1, QPageSize(QSizeF(5000, 5000), QPageSize::Point)));
        QVERIFY(document);
        // Asks for 100 million pixels. The image may come back smaller than requested but must not
        // be null, and both the side and the area limit hold.
        const QImage image = document->render(0, QSize(10000, 10000));
        QVERIFY(!image.isNull());
        QVERIFY(qMax(image.width(), image.height()) <= PdfRenderer::kMaxRenderSide);
        QVERIFY(qint64(image.width()) * image.height() <= PdfRenderer::kMaxRenderPixels);
    }

    void refusesWhatIsNotAPdf_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a pdf at all");
        QByteArray truncated = pdfOf(2);
        // Keeps only the beginning; the cross-reference table and trailer at the end of a PDF are
        // lost.
        truncated.truncate(40);
        QTest::newRow("truncated") << truncated;
    }
    void refusesWhatIsNotAPdf()
    {
        QFETCH(QByteArray, bytes);
        platform::QtPdfRenderer renderer;
        QVERIFY(!renderer.open(bytes));
    }
};

// Drawing text needs the QGuiApplication that this main creates.
QTEST_MAIN(TestQtPdfRenderer)
#include "test_qt_pdf_renderer.moc"
