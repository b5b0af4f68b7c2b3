/*
 * Checks how an attachment's file name becomes a name fit for export. The static sanitize and
 * truncate are tested alone with pairs of input and expected text. nameFor is then tested with
 * both rules in effect, plus the numbering of repeated names and the fallback built from an id and
 * an extension. Numbering depends on the names a namer has already given out or had reserved, so
 * each data row gets a new one.
 */
#include "core/export/attachment_export_namer.h"

#include <QTest>

using namespace zevrin;

namespace {

// The first group, 0f8e2c4a, is what the fallback rows expect in the name.
const QString kId = QStringLiteral("0f8e2c4a-9b1d-4e7f-a3c5-6d2b8e9f1a70");

QString repeated(const QString &unit, int count)
{
    return unit.repeated(count);
}

} // namespace

class TestAttachmentExportNamer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sanitize_data();
    void sanitize();
    void truncate_data();
    void truncate();
    void namesInOneRun_data();
    void namesInOneRun();
    void fallbackName_data();
    void fallbackName();
};

// Each illegal or control character becomes one underscore, while outer white space and trailing
// dots are removed. A reserved name gets an underscore in front. If nothing is left the result is
// empty, and such a name makes nameFor use its fallback.
void TestAttachmentExportNamer::sanitize_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QStringLiteral("scan.pdf") << QStringLiteral("scan.pdf");
    QTest::newRow("every replaced character")
        << QStringLiteral("a\\b/c:d*e?f\"g<h>i|j.txt") << QStringLiteral("a_b_c_d_e_f_g_h_i_j.txt");
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc") + QChar(0) + QStringLiteral("d")
                                        << QStringLiteral("a_b_c_d");
    QTest::newRow("path traversal") << QStringLiteral("../../x") << QStringLiteral(".._.._x");
    QTest::newRow("surrounding spaces") << QStringLiteral("  photo.jpg  ") << QStringLiteral("photo.jpg");
    QTest::newRow("trailing dot") << QStringLiteral("report.") << QStringLiteral("report");
    // Dots and spaces alternate at the end, so trimming has to go on until neither is left.
    QTest::newRow("trailing dots and spaces") << QStringLiteral("report . . ") << QStringLiteral("report");
    QTest::newRow("only dots") << QStringLiteral("...") << QString();
    // Only the last dot goes: the first two characters and the colon become underscores, and the
    // inner dot is kept.
    QTest::newRow("only illegal characters and dots") << QStringLiteral("?*.:.") << QStringLiteral("__._");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("white space only") << QStringLiteral(" \u3000 ") << QString();
    QTest::newRow("reserved with extension") << QStringLiteral("con.txt") << QStringLiteral("_con.txt");
    QTest::newRow("reserved any case") << QStringLiteral("Lpt9") << QStringLiteral("_Lpt9");
    QTest::newRow("reserved after trailing dot") << QStringLiteral("nul.") << QStringLiteral("_nul");
    // The part compared ends at the last dot: aux.tar is not reserved, while con in con.txt is.
    QTest::newRow("reserved base of two dots") << QStringLiteral("aux.tar.gz") << QStringLiteral("aux.tar.gz");
    QTest::newRow("com10 is not reserved") << QStringLiteral("com10.txt") << QStringLiteral("com10.txt");
    QTest::newRow("com0 is not reserved") << QStringLiteral("com0") << QStringLiteral("com0");
    QTest::newRow("leading dot name") << QStringLiteral(".env") << QStringLiteral(".env");
    QTest::newRow("korean") << QStringLiteral("영수증 사진.jpg") << QStringLiteral("영수증 사진.jpg");
}

void TestAttachmentExportNamer::sanitize()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(AttachmentExportNamer::sanitize(input), expected);
}

// The limit of 200 counts UTF-8 bytes including the extension, and the stem is cut so that the
// extension stays. In the emoji row x, 48 emoji and .png take 1 + 192 + 4 = 197 bytes; one more
// emoji would make 201.
void TestAttachmentExportNamer::truncate_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    const QString fits = repeated(QStringLiteral("a"), 196) + QStringLiteral(".pdf");
    QTest::newRow("exactly 200 bytes") << fits << fits;
    QTest::newRow("201 bytes") << repeated(QStringLiteral("a"), 197) + QStringLiteral(".pdf")
                               << repeated(QStringLiteral("a"), 196) + QStringLiteral(".pdf");
    // 3 bytes a character: 195 bytes leave room for 65 characters.
    QTest::newRow("300 korean characters") << repeated(QStringLiteral("가"), 300) + QStringLiteral(".jpeg")
                                           << repeated(QStringLiteral("가"), 65) + QStringLiteral(".jpeg");
    // The dot counts, so this extension has 13 characters. It is cut off with the rest of the
    // tail, leaving 200 bytes of stem.
    QTest::newRow("extension longer than 12 is dropped")
        << repeated(QStringLiteral("b"), 250) + QStringLiteral(".abcdefghijkl") << repeated(QStringLiteral("b"), 200);
    // Here the extension has 12 characters, so 200 - 12 = 188 bytes remain for the stem.
    QTest::newRow("extension of 12 with the dot is kept")
        << repeated(QStringLiteral("b"), 250) + QStringLiteral(".abcdefghijk")
        << repeated(QStringLiteral("b"), 188) + QStringLiteral(".abcdefghijk");
    QTest::newRow("leading dot is no extension") << QStringLiteral(".") + repeated(QStringLiteral("c"), 250)
                                                 << QStringLiteral(".") + repeated(QStringLiteral("c"), 199);
    // 4 bytes a character: 196 bytes hold 49 whole emoji, the 50th would split.
    QTest::newRow("surrogate pairs stay whole")
        << QStringLiteral("x") + repeated(QStringLiteral("😀"), 100) + QStringLiteral(".png")
        << QStringLiteral("x") + repeated(QStringLiteral("😀"), 48) + QStringLiteral(".png");
}

void TestAttachmentExportNamer::truncate()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const QString result = AttachmentExportNamer::truncate(input);
    QCOMPARE(result, expected);
    // Measured in UTF-8, since QString::size() counts UTF-16 units: 65 Korean characters and .jpeg
    // are 70 units but 200 bytes.
    QVERIFY(result.toUtf8().size() <= AttachmentExportNamer::kMaxNameBytes);
}

// The names in existing are reserved first, then one namer takes fileNames in order; expected
// lists the results in that same order.
void TestAttachmentExportNamer::namesInOneRun_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("fileNames");
    QTest::addColumn<QStringList>("expected");

    const QString scan = QStringLiteral("scan.pdf");
    QTest::newRow("three of one name") << QStringList{} << QStringList{scan, scan, scan}
                                       << QStringList{scan, QStringLiteral("scan (2).pdf"),
                                                      QStringLiteral("scan (3).pdf")};
    QTest::newRow("name already in the folder")
        << QStringList{scan} << QStringList{scan, scan, scan}
        << QStringList{QStringLiteral("scan (2).pdf"), QStringLiteral("scan (3).pdf"), QStringLiteral("scan (4).pdf")};
    // Names are compared without regard to case but written as given, so the second keeps its
    // small letters.
    QTest::newRow("letter case does not matter")
        << QStringList{} << QStringList{QStringLiteral("Photo.JPG"), QStringLiteral("photo.jpg")}
        << QStringList{QStringLiteral("Photo.JPG"), QStringLiteral("photo (2).jpg")};
    QTest::newRow("leading dot gets the suffix at the end")
        << QStringList{} << QStringList{QStringLiteral(".env"), QStringLiteral(".env")}
        << QStringList{QStringLiteral(".env"), QStringLiteral(".env (2)")};
    QTest::newRow("no extension") << QStringList{} << QStringList{QStringLiteral("README"), QStringLiteral("readme")}
                                  << QStringList{QStringLiteral("README"), QStringLiteral("readme (2)")};
    // The second a.txt tries 2, finds it reserved and takes 3.
    QTest::newRow("suffix skips a name taken by an earlier file")
        << QStringList{QStringLiteral("a (2).txt")} << QStringList{QStringLiteral("a.txt"), QStringLiteral("a.txt")}
        << QStringList{QStringLiteral("a.txt"), QStringLiteral("a (3).txt")};
    // Both inputs become a_b.txt, so clashes have to be looked for after sanitising, not on the
    // raw names.
    QTest::newRow("sanitised names collide")
        << QStringList{} << QStringList{QStringLiteral("a:b.txt"), QStringLiteral("a?b.txt")}
        << QStringList{QStringLiteral("a_b.txt"), QStringLiteral("a_b (2).txt")};
    const QString longName = repeated(QStringLiteral("z"), 300) + QStringLiteral(".pdf");
    const QString cut = repeated(QStringLiteral("z"), 196);
    // The stem is cut to 196 bytes before the number is added, so the second name is 204 bytes
    // long, 4 more than truncate alone allows.
    QTest::newRow("suffix is added after shortening")
        << QStringList{} << QStringList{longName, longName}
        << QStringList{cut + QStringLiteral(".pdf"), cut + QStringLiteral(" (2).pdf")};
}

void TestAttachmentExportNamer::namesInOneRun()
{
    QFETCH(QStringList, existing);
    QFETCH(QStringList, fileNames);
    QFETCH(QStringList, expected);

    AttachmentExportNamer namer;
    for (const QString &name : existing)
        namer.reserve(name);
    QStringList names;
    // The pdf argument and kId leave no trace in these results: README stays without an extension,
    // as both matter only when the file name is unusable.
    for (const QString &fileName : fileNames)
        names << namer.nameFor(QStringLiteral("pdf"), fileName, kId);
    QCOMPARE(names, expected);
}

// When sanitising leaves nothing, the name is "attachment-" with the first 8 characters of the id,
// then a dot and the sanitised extension. With an empty extension the dot is left out too.
void TestAttachmentExportNamer::fallbackName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty name") << QString() << QStringLiteral("pdf") << kId
                                << QStringLiteral("attachment-0f8e2c4a.pdf");
    QTest::newRow("dots only") << QStringLiteral(". . .") << QStringLiteral("jpg") << kId
                               << QStringLiteral("attachment-0f8e2c4a.jpg");
    QTest::newRow("no extension") << QString() << QString() << kId << QStringLiteral("attachment-0f8e2c4a");
    QTest::newRow("extension sanitised") << QString() << QStringLiteral("p:f") << kId
                                         << QStringLiteral("attachment-0f8e2c4a.p_f");
    QTest::newRow("short id kept whole") << QString() << QStringLiteral("png") << QStringLiteral("abc")
                                         << QStringLiteral("attachment-abc.png");
}

void TestAttachmentExportNamer::fallbackName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, extension);
    QFETCH(QString, id);
    QFETCH(QString, expected);

    AttachmentExportNamer namer;
    QCOMPARE(namer.nameFor(extension, fileName, id), expected);
}

QTEST_GUILESS_MAIN(TestAttachmentExportNamer)
#include "test_attachment_export_namer.moc"
