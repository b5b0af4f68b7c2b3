/*
 * Checks how archive entries are given a type, filtered and counted. One helper builds entries in
 * memory and both tests hand them straight to static functions of ArchiveList, so no window, vault
 * or stored file is involved.
 */
#include "core/util/archive_list.h"

#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

// An attachment's id is title plus extension, so within one entry the extensions must differ for
// the ids to be unique.
ArchiveEntry entry(const QString &title, const QStringList &extensions, const QString &description = {},
                   std::optional<QString> category = std::nullopt)
{
    QList<Attachment> attachments;
    for (const QString &ext : extensions) {
        Attachment a;
        a.id = title + ext;
        a.fileName = u"file."_s + ext;
        a.ext = ext;
        attachments.append(a);
    }
    return ArchiveEntry::create(title, description, std::move(category), attachments, Timestamp::now());
}

} // namespace

class TestArchiveList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typeOf_data()
    {
        // The first attachment of a known type decides, so order matters; txt is passed over for
        // RAR, case is ignored, and an entry without attachments counts as doc.
        QTest::addColumn<QStringList>("extensions");
        QTest::addColumn<int>("type");
        QTest::newRow("screenshot then pdf") << QStringList{u"png"_s, u"pdf"_s} << int(ArchiveCat::image);
        QTest::newRow("pdf then screenshot") << QStringList{u"pdf"_s, u"png"_s} << int(ArchiveCat::doc);
        QTest::newRow("docx only") << QStringList{u"docx"_s} << int(ArchiveCat::doc);
        QTest::newRow("none") << QStringList{} << int(ArchiveCat::doc);
        QTest::newRow("other then rar") << QStringList{u"txt"_s, u"RAR"_s} << int(ArchiveCat::archive);
        QTest::newRow("upper-case jpeg") << QStringList{u"JPEG"_s} << int(ArchiveCat::image);
    }
    void typeOf()
    {
        QFETCH(QStringList, extensions);
        QFETCH(int, type);
        QCOMPARE(int(ArchiveList::typeOf(entry(u"x"_s, extensions))), type);
    }

    void countLine()
    {
        const QList<ArchiveEntry> all{
            entry(u"Tax return 2024"_s, {u"pdf"_s}, u"#tax"_s, u"c1"_s),
            entry(u"Receipt"_s, {u"png"_s}, u"for the tax office #tax"_s),
            entry(u"Signup screen"_s, {u"png"_s}, u"#account"_s, u"c1"_s),
            entry(u"Photos"_s, {u"zip"_s}),
        };
        ArchiveListContent content =
            ArchiveList::content(all, ArchiveCat::all, u"tax"_s, EntrySort::updatedDesc, std::nullopt, std::nullopt);
        QVERIFY(content.countsResults);
        // Two hits for "tax": the first entry by title and tag, Receipt by its description.
        QCOMPARE(content.count, 2);
        QCOMPARE(content.entries.size(), 2);
        // Without a query the count is of the type, whatever category or tag is chosen.
        content = ArchiveList::content(all, ArchiveCat::image, {}, EntrySort::titleAsc, u"c1"_s, u"account"_s);
        QVERIFY(!content.countsResults);
        // Receipt and Signup screen are the two images; c1 and account leave just the second in
        // the list.
        QCOMPARE(content.count, 2);
        QCOMPARE(content.entries.size(), 1);
        QCOMPARE(content.entries.first().title, u"Signup screen"_s);
        // A query of spaces alone counts as none, so the zip entry gives a type count of 1.
        content =
            ArchiveList::content(all, ArchiveCat::archive, u"  "_s, EntrySort::titleAsc, std::nullopt, std::nullopt);
        QVERIFY(!content.countsResults);
        QCOMPARE(content.count, 1);
    }
};

QTEST_GUILESS_MAIN(TestArchiveList)
#include "test_archive_list.moc"
