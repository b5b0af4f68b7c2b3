// What a user of the archive waits for: recognising the text of one A4 page rendered at twice its
// size, and how much memory the viewer takes for a 10 MB PDF while every page is looked at.
//
//   QT_QPA_PLATFORM=offscreen ./build/bin/bench_viewer
#include "core/ocr/ocr_channel.h"
#include "l10n/localization_context.h"
#include "platform/qt/qt_pdf_renderer.h"
#include "platform/qt/tesseract_text_recognizer.h"
#include "ports/pdf_renderer.h"
#include "shared_ui/attachment_viewer.h"
#include "shared_ui/pdf_pages_view.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

// One A4 page of a printed letter: a heading and 40 lines of Korean and English text.
QByteArray letterPage()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(u"Noto Sans CJK KR"_s);
    font.setPixelSize(11);
    painter.setFont(font);
    for (int line = 0; line < 40; ++line) {
        const QString text = line % 2 ? u"임대차 계약서 제%1조 보증금과 월세의 지급 방법에 관한 내용"_s.arg(line)
                                      : u"Article %1: the tenant pays the deposit and the monthly rent"_s.arg(line);
        painter.drawText(QPoint(50, 70 + line * 18), text);
    }
    painter.end();
    return bytes;
}

// A document of about `megabytes` whose pages carry incompressible pictures, like scans.
QByteArray scannedDocument(int megabytes)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    QRandomGenerator random(20250301);
    // The writer stores pictures as JPEG, so the size is reached by pages, not by a count of
    // raw bytes: a page goes into the buffer when the next one starts.
    const qint64 target = qint64(megabytes) * 1024 * 1024;
    for (int page = 0; bytes.size() < target; ++page) {
        if (page > 0)
            writer.newPage();
        QImage scan(400, 430, QImage::Format_RGB888);
        for (int y = 0; y < scan.height(); ++y) {
            auto *line = scan.scanLine(y);
            for (int x = 0; x < scan.width() * 3; ++x)
                line[x] = uchar(random.bounded(256));
        }
        painter.drawImage(QRect(40, 40, 515, 760), scan);
        painter.drawText(QPoint(40, 820), u"Page %1"_s.arg(page + 1));
    }
    painter.end();
    return bytes;
}

qint64 statusKiB(const char *field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

void resetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_RecognizeA4PageAtTwice(benchmark::State &state)
{
    platform::QtPdfRenderer renderer;
    const QByteArray pdf = letterPage();
    const OcrChannel channel(std::make_shared<platform::TesseractTextRecognizer>());
    int lines = 0;
    for (auto _ : state) {
        const QByteArray png = QCoro::waitFor(AttachmentViewer::renderPage(renderer, pdf, 0));
        const QString text = QCoro::waitFor(channel.handle(u"recognize"_s, QVariant(png))).toString();
        lines = int(text.count(u'\n')) + 1;
        benchmark::DoNotOptimize(text);
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_RecognizeA4PageAtTwice)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ViewerPeakMemory10MbPdf(benchmark::State &state)
{
    const QByteArray pdf = scannedDocument(10);
    platform::QtPdfRenderer renderer;
    LocalizationContext l10n(u"en"_s);
    qint64 peakGrowthKiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        const qint64 before = statusKiB("VmRSS:");
        state.ResumeTiming();
        {
            AttachmentViewer viewer(ViewerServices{.l10n = l10n, .pdfRenderer = renderer},
                                    {.fileName = u"scan.pdf"_s, .bytes = pdf, .load = {}, .enableOcr = false});
            viewer.resize(1000, 800);
            viewer.show();
            while (!viewer.isResolved())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            PdfPagesView *pages = viewer.pages();
            for (int page = 1; page <= pages->pageCount(); ++page) {
                pages->scrollToPage(page);
                while (pages->isRendering())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            }
        }
        QCoreApplication::processEvents();
        peakGrowthKiB = qMax(peakGrowthKiB, statusKiB("VmHWM:") - before);
    }
    state.counters["pdf_MiB"] = double(pdf.size()) / (1024 * 1024);
    state.counters["peak_growth_MiB"] = double(peakGrowthKiB) / 1024;
}
BENCHMARK(BM_ViewerPeakMemory10MbPdf)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Reads one page image as the program does, in a process of its own, to set beside the
// `tesseract` command on the same image:
//   bench_viewer --write-page page.png        the page of BM_RecognizeA4PageAtTwice, as PNG
//   bench_viewer --read page.png [N] [LANG]   reads it N times (default 1) with one recogniser,
//                                             interface language LANG (default "en")
int pageTool(const QStringList &args)
{
    if (args.size() >= 2 && args.at(0) == u"--write-page") {
        platform::QtPdfRenderer renderer;
        const QByteArray png = QCoro::waitFor(AttachmentViewer::renderPage(renderer, letterPage(), 0));
        QFile out(args.at(1));
        if (png.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(png) != png.size())
            return 1;
        return 0;
    }
    QFile in(args.at(1));
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray image = in.readAll();
    const int pages = args.size() > 2 ? args.at(2).toInt() : 1;
    const QString language = args.size() > 3 ? args.at(3) : u"en"_s;
    const OcrChannel channel(std::make_shared<platform::TesseractTextRecognizer>());
    for (int page = 0; page < pages; ++page) {
        QElapsedTimer timer;
        timer.start();
        const OcrCall call{.image = image, .options = {.language = language, .monitor = {}}};
        const QString text = QCoro::waitFor(channel.handle(u"recognize"_s, QVariant::fromValue(call))).toString();
        fprintf(stderr, "page %d: %lld ms, %lld lines\n", page + 1, timer.elapsed(),
                (long long)(text.isEmpty() ? 0 : text.count(u'\n') + 1));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() >= 2 && (args.at(0) == u"--write-page" || args.at(0) == u"--read"))
        return pageTool(args);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
