#include "l10n/app_localizations_delegate.h"
#include "l10n/data_folder/data_folder_texts.h"

#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

class TestDataFolderTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void legacyFolderKeptNamesBothFolders_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &code : AppLocalizationsDelegate::supportedLanguages())
            QTest::newRow(qPrintable(code)) << code;
    }
    // Every language names both folders and, apart from English, is not left in English.
    void legacyFolderKeptNamesBothFolders()
    {
        QFETCH(QString, language);
        const QString legacy = u"/home/u/Documents/zevrin"_s;
        const QString current = u"/home/u/.local/share/zevrin"_s;
        const QString text =
            DataFolderTexts::of(AppLocalizationsDelegate::load(language)).legacyFolderKept(legacy, current);
        QVERIFY(text.contains(legacy));
        QVERIFY(text.contains(current));
        QVERIFY(!text.contains(u'%'));
        const QString english =
            DataFolderTexts::of(AppLocalizationsDelegate::load(u"en"_s)).legacyFolderKept(legacy, current);
        QCOMPARE(text == english, language == u"en");
    }
};

QTEST_GUILESS_MAIN(TestDataFolderTexts)
#include "test_data_folder_texts.moc"
