/*
 * Guards the archive catalogue against texts that are empty or still English in Korean, Japanese
 * or Vietnamese. A table pairs each name with a function that reads the text from a given
 * catalogue. The data slot makes one row for each language and table entry, and the test reads
 * that entry in English and in the row's language and compares them. A second test pins the exact
 * English wording of texts that take numbers or names.
 */
#include "l10n/app_localizations_delegate.h"
#include "l10n/archive/archive_texts.h"

#include <QTest>

#include <functional>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

using Text = std::function<QString(const ArchiveTexts &)>;

// Every text of the archive catalogue, with sample values for those that take one.
const QList<QPair<const char *, Text>> &texts()
{
    // Built once and kept for the whole run, so an index stored in a test row still means the same
    // entry when the row is run. A text is checked only if it has a line here, so a new one in the
    // catalogue needs one too. The sample values are the same for both languages, which means that
    // a difference can only come from the words around them.
    static const QList<QPair<const char *, Text>> table = {
        {"searchHint", [](const ArchiveTexts &t) { return t.searchHint(); }},
        {"clear", [](const ArchiveTexts &t) { return t.clear(); }},
        {"infoBox", [](const ArchiveTexts &t) { return t.infoBox(); }},
        {"filterAll", [](const ArchiveTexts &t) { return t.filterAll(); }},
        {"filterImages", [](const ArchiveTexts &t) { return t.filterImages(); }},
        {"filterDocuments", [](const ArchiveTexts &t) { return t.filterDocuments(); }},
        {"filterArchives", [](const ArchiveTexts &t) { return t.filterArchives(); }},
        {"countResults", [](const ArchiveTexts &t) { return t.countResults(3); }},
        {"countTotal", [](const ArchiveTexts &t) { return t.countTotal(3); }},
        {"noItemsSaved", [](const ArchiveTexts &t) { return t.noItemsSaved(); }},
        {"attachmentsCount", [](const ArchiveTexts &t) { return t.attachmentsCount(3); }},
        {"add", [](const ArchiveTexts &t) { return t.add(); }},
        {"addArchiveItem", [](const ArchiveTexts &t) { return t.addArchiveItem(); }},
        {"editArchiveItem", [](const ArchiveTexts &t) { return t.editArchiveItem(); }},
        {"deleteAction", [](const ArchiveTexts &t) { return t.deleteAction(); }},
        {"save", [](const ArchiveTexts &t) { return t.save(); }},
        {"back", [](const ArchiveTexts &t) { return t.back(); }},
        {"description", [](const ArchiveTexts &t) { return t.description(); }},
        {"category", [](const ArchiveTexts &t) { return t.category(); }},
        {"tapToChooseFiles", [](const ArchiveTexts &t) { return t.tapToChooseFiles(); }},
        {"exportAction", [](const ArchiveTexts &t) { return t.exportAction(); }},
        {"removeAction", [](const ArchiveTexts &t) { return t.removeAction(); }},
        {"enterTitle", [](const ArchiveTexts &t) { return t.enterTitle(); }},
        {"deleteTitle", [](const ArchiveTexts &t) { return t.deleteTitle(); }},
        {"deleteQuestion", [](const ArchiveTexts &t) { return t.deleteQuestion(u"X"_s); }},
        {"changeFailed", [](const ArchiveTexts &t) { return t.changeFailed(u"E"_s); }},
        {"fileSaved", [](const ArchiveTexts &t) { return t.fileSaved(); }},
        {"couldNotExport", [](const ArchiveTexts &t) { return t.couldNotExport(); }},
        {"couldntLoadImage", [](const ArchiveTexts &t) { return t.couldntLoadImage(); }},
        {"fileRefused", [](const ArchiveTexts &t) { return t.fileRefused(u"f.txt"_s, u"R"_s); }},
        {"cantOpenType", [](const ArchiveTexts &t) { return t.cantOpenType(); }},
        {"couldNotOpen", [](const ArchiveTexts &t) { return t.couldNotOpen(); }},
        {"cantPreview", [](const ArchiveTexts &t) { return t.cantPreview(); }},
        {"recognizeText", [](const ArchiveTexts &t) { return t.recognizeText(); }},
        {"recognizingText", [](const ArchiveTexts &t) { return t.recognizingText(); }},
        {"textRecognitionFailed", [](const ArchiveTexts &t) { return t.textRecognitionFailed(); }},
        {"noTextRecognized", [](const ArchiveTexts &t) { return t.noTextRecognized(); }},
        {"recognizedText", [](const ArchiveTexts &t) { return t.recognizedText(); }},
        {"addToDescription", [](const ArchiveTexts &t) { return t.addToDescription(); }},
        {"zoomIn", [](const ArchiveTexts &t) { return t.zoomIn(); }},
        {"zoomOut", [](const ArchiveTexts &t) { return t.zoomOut(); }},
        {"fitToWindow", [](const ArchiveTexts &t) { return t.fitToWindow(); }},
        {"noAttachmentsToExport", [](const ArchiveTexts &t) { return t.noAttachmentsToExport(); }},
        {"savedUnencrypted", [](const ArchiveTexts &t) { return t.savedUnencrypted(); }},
        {"exportWarning", [](const ArchiveTexts &t) { return t.exportWarning(); }},
        {"exportCount", [](const ArchiveTexts &t) { return t.exportCount(3); }},
        {"exportPasswordMessage", [](const ArchiveTexts &t) { return t.exportPasswordMessage(); }},
        {"currentPasswordIncorrect", [](const ArchiveTexts &t) { return t.currentPasswordIncorrect(); }},
        {"exportAllAttachments", [](const ArchiveTexts &t) { return t.exportAllAttachments(); }},
        {"cantAccessFolder", [](const ArchiveTexts &t) { return t.cantAccessFolder(); }},
        {"exporting", [](const ArchiveTexts &t) { return t.exporting(1, 2); }},
        {"exportedFiles", [](const ArchiveTexts &t) { return t.exportedFiles(3); }},
        {"exportedMixed", [](const ArchiveTexts &t) { return t.exportedMixed(2, 1); }},
    };
    return table;
}

// Texts that are the same in every language by nature (a file name and a reason).
bool sameEverywhere(const QByteArray &name)
{
    // The parameter is a QByteArray, so the characters are compared; with two plain char pointers
    // it would be the addresses.
    return name == "fileRefused";
}

} // namespace

class TestArchiveTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyLanguageHasEveryText_data()
    {
        QTest::addColumn<QString>("language");
        // Rows carry the index and not the function, because an int is a type QtTest can store in
        // a column as it is.
        QTest::addColumn<int>("index");
        // English is left out because it is the reference: compared with itself, each row would
        // fail. Row names join language and text, such as "ko-save", so a failure names both.
        for (const QString &language : {u"ko"_s, u"ja"_s, u"vi"_s}) {
            for (int i = 0; i < texts().size(); ++i)
                QTest::addRow("%s-%s", qPrintable(language), texts().at(i).first) << language << i;
        }
    }
    void everyLanguageHasEveryText()
    {
        QFETCH(QString, language);
        QFETCH(int, index);
        const auto &[name, text] = texts().at(index);
        const QString english = text(ArchiveTexts::of(AppLocalizationsDelegate::load(u"en"_s)));
        const QString translated = text(ArchiveTexts::of(AppLocalizationsDelegate::load(language)));
        // Checked before the comparison, since an empty translation differs from the English text
        // and would pass it.
        QVERIFY(!english.isEmpty());
        QVERIFY(!translated.isEmpty());
        // A text exempt from the comparison has still passed both checks for emptiness. On failure
        // the name is printed as the message.
        if (!sameEverywhere(name))
            QVERIFY2(translated != english, name);
    }

    void fixedEnglishTexts()
    {
        const ArchiveTexts &en = ArchiveTexts::of(AppLocalizationsDelegate::load(u"en"_s));
        // The argument order matters here: first the files exported, then those that failed.
        // Swapped, this would read "1 exported · 3 failed".
        QCOMPARE(en.exportedMixed(3, 1), u"3 exported · 1 failed"_s);
        QCOMPARE(en.exportedFiles(12), u"Exported 12 files"_s);
        // The current file comes first and the total second, so 2 and 5 give "2/5".
        QCOMPARE(en.exporting(2, 5), u"Exporting… 2/5"_s);
        QCOMPARE(en.deleteQuestion(u"Lease"_s), u"Delete \"Lease\"?"_s);
        QCOMPARE(en.changeFailed(u"disk full"_s), u"Change failed: disk full"_s);
        // Results have a singular, so 1 and 2 are both checked; the wording for the total has no
        // noun that would change with the number.
        QCOMPARE(en.countResults(2), u"2 results"_s);
        QCOMPARE(en.countResults(1), u"1 result"_s);
        QCOMPARE(en.countTotal(7), u"7 total"_s);
    }
};

QTEST_GUILESS_MAIN(TestArchiveTexts)
#include "test_archive_texts.moc"
