/*
 * Checks that the sign-in texts exist in Korean, Japanese and Vietnamese and differ from English.
 * The data function crosses the languages with the table behind texts(), and the test then loads
 * both localizations and calls the same getter on each.
 */
#include "l10n/app_localizations_delegate.h"
#include "l10n/cloud/cloud_sign_in_texts.h"

#include <QTest>

#include <functional>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

using Text = std::function<QString(const CloudSignInTexts &)>;

// A new text is covered once it gets a row here, because the data function loops over this table.
const QList<QPair<const char *, Text>> &texts()
{
    static const QList<QPair<const char *, Text>> table = {
        {"signInDone", [](const CloudSignInTexts &t) { return t.signInDone(); }},
        {"signInNotCompleted", [](const CloudSignInTexts &t) { return t.signInNotCompleted(); }},
        {"signInLinkInvalid", [](const CloudSignInTexts &t) { return t.signInLinkInvalid(); }},
    };
    return table;
}

} // namespace

class TestCloudSignInTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyLanguageHasEveryText_data()
    {
        // Rows carry an index into texts() rather than the getter itself, giving nine rows with
        // names such as "ko-signInDone".
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("index");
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
        const QString english = text(CloudSignInTexts::of(AppLocalizationsDelegate::load(u"en"_s)));
        const QString translated = text(CloudSignInTexts::of(AppLocalizationsDelegate::load(language)));
        QVERIFY(!english.isEmpty());
        QVERIFY(!translated.isEmpty());
        // A text that fell back to English would pass the emptiness checks, so it is caught here.
        QVERIFY2(translated != english, name);
        // The service's name stays as it is in every language.
        if (english.contains(u"Google Drive"_s))
            QVERIFY2(translated.contains(u"Google Drive"_s), name);
    }
};

QTEST_GUILESS_MAIN(TestCloudSignInTexts)
#include "test_cloud_sign_in_texts.moc"
