/*
 * Checks the messages about failed unlocking and set-up in Korean, Japanese and Vietnamese against
 * their English counterparts. A static table pairs each outcome message with a callable; the data
 * function crosses it with the languages, and each row finds its message again by index. Further
 * tests cover two lines of the set-up form and the parts of a message that must survive
 * translation unchanged.
 */
#include "l10n/app_localizations_delegate.h"
#include "l10n/unlock/setup_form_texts.h"
#include "l10n/unlock/unlock_outcome_texts.h"

#include <QTest>

#include <functional>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

using Text = std::function<QString(const UnlockOutcomeTexts &)>;

// Built on first use and then kept until the program ends, so references into it stay valid and an
// index means the same entry in the data function and in the test. A message added here is tested
// in every listed language without further code.
const QList<QPair<const char *, Text>> &texts()
{
    static const QList<QPair<const char *, Text>> table = {
        {"tooManyAttempts", [](auto &t) { return t.tooManyAttempts(); }},
        {"keyFileMissing", [](auto &t) { return t.keyFileMissing(); }},
        {"keyFileDamaged", [](auto &t) { return t.keyFileDamaged(); }},
        {"vaultDamaged", [](auto &t) { return t.vaultDamaged(); }},
        {"leftoverVault", [](auto &t) { return t.leftoverVault(); }},
        {"setupFailed", [](auto &t) { return t.setupFailed(u"disk full"_s); }},
    };
    return table;
}

} // namespace

class TestUnlockOutcomeTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyLanguageSaysIt_data()
    {
        // Rows carry a language and an index, both types Qt Test already knows, so the callable
        // needs no metatype. Three languages times six messages give 18 rows, named like "ko
        // vaultDamaged".
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("index");
        for (const char *language : {"ko", "ja", "vi"}) {
            for (int i = 0; i < texts().size(); ++i)
                QTest::addRow("%s %s", language, texts().at(i).first) << QString::fromLatin1(language) << i;
        }
    }

    void everyLanguageSaysIt()
    {
        QFETCH(QString, language);
        QFETCH(int, index);
        const Text &text = texts().at(index).second;
        const QString english = text(UnlockOutcomeTexts::of(AppLocalizationsDelegate::load(u"en"_s)));
        const QString translated = text(UnlockOutcomeTexts::of(AppLocalizationsDelegate::load(language)));
        QVERIFY(!english.isEmpty());
        QVERIFY(!translated.isEmpty());
        QVERIFY2(translated != english, "left in English");
        // This set-up form line has no row of its own. It depends on the language alone, so it is
        // checked again with each message of that language.
        const QString leavesOut = SetupFormTexts::of(AppLocalizationsDelegate::load(language)).restoreLeavesOut();
        QVERIFY(!leavesOut.isEmpty());
        QVERIFY(leavesOut != SetupFormTexts::of(AppLocalizationsDelegate::load(u"en"_s)).restoreLeavesOut());
    }

    // The set-up form's line about characters outside the allowed set, in every language, naming
    // the ten symbols as they are typed.
    void setupFormTextsInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"ko", "ja", "vi"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void setupFormTextsInEveryLanguage()
    {
        QFETCH(QString, language);
        const QString english = SetupFormTexts::of(AppLocalizationsDelegate::load(u"en"_s)).passwordCharsNotAllowed();
        const QString translated =
            SetupFormTexts::of(AppLocalizationsDelegate::load(language)).passwordCharsNotAllowed();
        // The symbols are compared as one run in a fixed order, so a translation that drops,
        // reorders or spaces them out fails even if the sentence reads well.
        QVERIFY(english.contains(u"!@#$%^&*()"_s));
        QVERIFY(translated.contains(u"!@#$%^&*()"_s));
        QVERIFY2(translated != english, "left in English");
    }

    // File names and the reason handed to setupFailed() are data, not wording. English is in the
    // list too, because this rule holds for the source texts as much as for the translations.
    void fileNamesAndReasonsStayAsTheyAre()
    {
        for (const char *language : {"en", "ko", "ja", "vi"}) {
            const UnlockOutcomeTexts &t =
                UnlockOutcomeTexts::of(AppLocalizationsDelegate::load(QString::fromLatin1(language)));
            QVERIFY(t.keyFileMissing().contains(u"keyfile.json"_s));
            QVERIFY(t.vaultDamaged().contains(u"vault.enc"_s));
            QVERIFY(t.setupFailed(u"disk full"_s).contains(u"disk full"_s));
        }
    }
};

// No widget is created here, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestUnlockOutcomeTexts)
#include "test_unlock_outcome_texts.moc"
