/*
 * Checks the translated wording of two messages, the one about a kept legacy folder and the dialog
 * for a vault in use, once per supported language. The rows come from the application's own
 * language list, so a language added there is tested without a change here. The English text
 * serves as the yardstick: a translation equal to it counts as missing.
 */
#include "l10n/app_localizations_delegate.h"
#include "l10n/data_folder/data_folder_texts.h"
#include "shared_ui/vault_in_use_dialog.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <memory>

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
        // Neither path contains a percent sign, so one found here would be a placeholder left
        // unfilled.
        QVERIFY(!text.contains(u'%'));
        const QString english =
            DataFolderTexts::of(AppLocalizationsDelegate::load(u"en"_s)).legacyFolderKept(legacy, current);
        // Compares two truth values, not two texts: for "en" both sides are true, for another
        // language both must be false, so a copied English text fails.
        QCOMPARE(text == english, language == u"en");
    }

    // Reuses the rows of the first test, so both run over the same languages.
    void vaultInUseDialogSaysWhyAndHowToStop_data() { legacyFolderKeptNamesBothFolders_data(); }
    // Started while zevrin-cli holds the vault: the dialog names the tool and how to stop it, in
    // the user's language.
    void vaultInUseDialogSaysWhyAndHowToStop()
    {
        QFETCH(QString, language);
        const std::unique_ptr<QMessageBox> dialog(makeVaultInUseDialog(language));
        const AppLocalizations &tr = AppLocalizationsDelegate::load(language);
        QCOMPARE(dialog->windowTitle(), DataFolderTexts::of(tr).vaultInUseTitle());
        QVERIFY(dialog->text().contains(u"zevrin-cli serve"_s));
        QVERIFY(dialog->text().contains(u"Ctrl+C"_s));
        QCOMPARE(dialog->buttons().size(), 1);
        QCOMPARE(dialog->buttons().first()->text(), tr.ok());
        const std::unique_ptr<QMessageBox> english(makeVaultInUseDialog(u"en"_s));
        QCOMPARE(dialog->text() == english->text(), language == u"en");
    }
};

QTEST_MAIN(TestDataFolderTexts)
#include "test_data_folder_texts.moc"
