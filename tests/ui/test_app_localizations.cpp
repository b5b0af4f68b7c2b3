#include "data/models/event_date.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/date_formats.h"
#include "l10n/l10n_helpers.h"

#include <QTest>
#include <QTimeZone>

#include <functional>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

using Message = std::function<QString(const AppLocalizations &)>;

struct Area
{
    const char *name;
    QList<QPair<const char *, Message>> messages;
};

// Every message of the catalogue, grouped like the catalogue's areas, with sample values for those
// that take one.
const QList<Area> &areas()
{
    static const QList<Area> table = {
        {"general",
         {
             {"appTitle", [](auto &l) { return l.appTitle(); }},
             {"productName", [](auto &l) { return l.productName(); }},
             {"cancel", [](auto &l) { return l.cancel(); }},
             {"ok", [](auto &l) { return l.ok(); }},
             {"close", [](auto &l) { return l.close(); }},
             {"language", [](auto &l) { return l.language(); }},
             {"systemDefault", [](auto &l) { return l.systemDefault(); }},
             {"showPassword", [](auto &l) { return l.showPassword(); }},
             {"hidePassword", [](auto &l) { return l.hidePassword(); }},
             {"password", [](auto &l) { return l.password(); }},
             {"enterAtLeastChars", [](auto &l) { return l.enterAtLeastChars(8); }},
             {"importedMemos", [](auto &l) { return l.importedMemos(3); }},
             {"afterMinutes", [](auto &l) { return l.afterMinutes(5); }},
         }},
        {"splash",
         {
             {"splashTagline", [](auto &l) { return l.splashTagline(); }},
             {"splashPrivacy", [](auto &l) { return l.splashPrivacy(); }},
         }},
        {"home",
         {
             {"navNotes", [](auto &l) { return l.navNotes(); }},
             {"navSchedule", [](auto &l) { return l.navSchedule(); }},
             {"navArchive", [](auto &l) { return l.navArchive(); }},
             {"navSettings", [](auto &l) { return l.navSettings(); }},
             {"guideNotes", [](auto &l) { return l.guideNotes(); }},
             {"guideSchedule", [](auto &l) { return l.guideSchedule(); }},
             {"guideArchive", [](auto &l) { return l.guideArchive(); }},
             {"newBadge", [](auto &l) { return l.newBadge(); }},
             {"lock", [](auto &l) { return l.lock(); }},
             {"localVault", [](auto &l) { return l.localVault(); }},
             {"sectionInPreparation", [](auto &l) { return l.sectionInPreparation(); }},
         }},
        {"unlock",
         {
             {"setupIntro", [](auto &l) { return l.setupIntro(); }},
             {"unlockIntro", [](auto &l) { return l.unlockIntro(); }},
             {"masterPassword", [](auto &l) { return l.masterPassword(); }},
             {"confirmPassword", [](auto &l) { return l.confirmPassword(); }},
             {"passwordHint", [](auto &l) { return l.passwordHint(); }},
             {"hintPlaceholder", [](auto &l) { return l.hintPlaceholder(); }},
             {"ruleMinLength", [](auto &l) { return l.ruleMinLength(); }},
             {"ruleMixedCase", [](auto &l) { return l.ruleMixedCase(); }},
             {"ruleDigit", [](auto &l) { return l.ruleDigit(); }},
             {"ruleSymbol", [](auto &l) { return l.ruleSymbol(); }},
             {"ruleHintLength", [](auto &l) { return l.ruleHintLength(); }},
             {"ruleHintLettersOnly", [](auto &l) { return l.ruleHintLettersOnly(); }},
             {"passwordsDontMatch", [](auto &l) { return l.passwordsDontMatch(); }},
             {"getStarted", [](auto &l) { return l.getStarted(); }},
             {"restoreFromBackup", [](auto &l) { return l.restoreFromBackup(); }},
             {"setupWarning", [](auto &l) { return l.setupWarning(); }},
             {"nonLatinWarning", [](auto &l) { return l.nonLatinWarning(); }},
             {"unlock", [](auto &l) { return l.unlock(); }},
             {"retryIn", [](auto &l) { return l.retryIn(10); }},
             {"unlockWithBiometrics", [](auto &l) { return l.unlockWithBiometrics(); }},
             {"showHint", [](auto &l) { return l.showHint(); }},
             {"noHintSaved", [](auto &l) { return l.noHintSaved(); }},
             {"stillCantRemember", [](auto &l) { return l.stillCantRemember(); }},
             {"resetAppLink", [](auto &l) { return l.resetAppLink(); }},
             {"incorrectPassword", [](auto &l) { return l.incorrectPassword(); }},
             {"biometricReason", [](auto &l) { return l.biometricReason(); }},
             {"resetTitle", [](auto &l) { return l.resetTitle(); }},
             {"resetWarning", [](auto &l) { return l.resetWarning(); }},
             {"resetCloudNote", [](auto &l) { return l.resetCloudNote(); }},
             {"resetTypePrompt", [](auto &l) { return l.resetTypePrompt(l.resetConfirmWord()); }},
             {"resetConfirmWord", [](auto &l) { return l.resetConfirmWord(); }},
             {"permanentlyDelete", [](auto &l) { return l.permanentlyDelete(); }},
             {"resetComplete", [](auto &l) { return l.resetComplete(); }},
             {"enterMasterPasswordTitle", [](auto &l) { return l.enterMasterPasswordTitle(); }},
             {"enterBackupPasswordMessage", [](auto &l) { return l.enterBackupPasswordMessage(); }},
             {"wrongBackupPassword", [](auto &l) { return l.wrongBackupPassword(); }},
             {"couldntReadFile", [](auto &l) { return l.couldntReadFile(); }},
             {"restoreFailed", [](auto &l) { return l.restoreFailed(u"x"_s); }},
         }},
        {"input rules",
         {
             {"exceedsLimitMb", [](auto &l) { return l.exceedsLimitMb(10); }},
             {"hintErrorEmpty", [](auto &l) { return l.hintErrorEmpty(); }},
             {"hintErrorInvalidChars", [](auto &l) { return l.hintErrorInvalidChars(); }},
             {"hintErrorTooShortKo", [](auto &l) { return l.hintErrorTooShortKo(); }},
             {"hintErrorTooShortEn", [](auto &l) { return l.hintErrorTooShortEn(); }},
             {"imagesMustBeJpgOrPng", [](auto &l) { return l.imagesMustBeJpgOrPng(); }},
             {"unsupportedFileFormat", [](auto &l) { return l.unsupportedFileFormat(); }},
         }},
        {"record labels",
         {
             {"eventBirthday", [](auto &l) { return l.eventBirthday(); }},
             {"eventAnniversary", [](auto &l) { return l.eventAnniversary(); }},
             {"eventDueDate", [](auto &l) { return l.eventDueDate(); }},
             {"fieldTitle", [](auto &l) { return l.fieldTitle(); }},
             {"fieldSite", [](auto &l) { return l.fieldSite(); }},
             {"fieldLoginId", [](auto &l) { return l.fieldLoginId(); }},
             {"fieldNote", [](auto &l) { return l.fieldNote(); }},
             {"fieldAttachments", [](auto &l) { return l.fieldAttachments(); }},
             {"fieldImages", [](auto &l) { return l.fieldImages(); }},
             {"fieldDate", [](auto &l) { return l.fieldDate(); }},
         }},
    };
    return table;
}

// Texts that are rightly the same as in English: the brand in Latin letters, the "NEW" badge
// outside Vietnamese, and "OK" in Japanese.
bool mayEqualEnglish(const QString &language, const QString &message)
{
    static const QSet<QString> everywhere = {};
    static const QHash<QString, QSet<QString>> perLanguage = {
        {u"vi"_s, {u"appTitle"_s, u"productName"_s}},
        {u"ko"_s, {u"newBadge"_s}},
        {u"ja"_s, {u"newBadge"_s, u"ok"_s}},
    };
    return everywhere.contains(message) || perLanguage.value(language).contains(message);
}

} // namespace

class TestAppLocalizations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyMessageIsTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("area");
        for (const QString &code : {u"ko"_s, u"ja"_s, u"vi"_s}) {
            for (int area = 0; area < areas().size(); ++area)
                QTest::addRow("%s %s", qPrintable(code), areas().at(area).name) << code << area;
        }
    }
    void everyMessageIsTranslated()
    {
        QFETCH(QString, language);
        QFETCH(int, area);
        const AppLocalizations &english = AppLocalizationsDelegate::load(u"en"_s);
        const AppLocalizations &other = AppLocalizationsDelegate::load(language);
        for (const auto &[name, message] : areas().at(area).messages) {
            const QString text = message(other);
            const QString key = QString::fromLatin1(name);
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(language + u": empty "_s + key));
            QVERIFY2(!message(english).trimmed().isEmpty(), qPrintable(u"en: empty "_s + key));
            if (!mayEqualEnglish(language, key))
                QVERIFY2(text != message(english), qPrintable(language + u": still English: "_s + key));
        }
    }

    // Words the glossary rules out, because they mislead or because another word is the one term.
    void followsTheGlossary_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("avoided");
        QTest::newRow("ja vault is 保管庫") << u"ja"_s << u"金庫"_s;
        QTest::newRow("ja due date is 期限") << u"ja"_s << u"期限日"_s;
        QTest::newRow("ja hide is 非表示") << u"ja"_s << u"隠す"_s;
        QTest::newRow("ja system language") << u"ja"_s << u"システムの設定"_s;
        QTest::newRow("ja quotes are 「」") << u"ja"_s << u"\""_s;
        QTest::newRow("ja password is recovered, not restored") << u"ja"_s << u"パスワードは復元"_s;
        QTest::newRow("ko login id is 아이디") << u"ko"_s << u"로그인 ID"_s;
        QTest::newRow("ko rule rows are noun phrases") << u"ko"_s << u"없이"_s;
        QTest::newRow("vi symbols are ký tự đặc biệt") << u"vi"_s << u"ký hiệu"_s;
        QTest::newRow("vi images are ảnh") << u"vi"_s << u"Hình ảnh"_s;
        QTest::newRow("vi accented letters are Latin") << u"vi"_s << u"Latinh"_s;
        QTest::newRow("vi password is recovered, not restored") << u"vi"_s << u"khôi phục mật khẩu"_s;
    }
    void followsTheGlossary()
    {
        QFETCH(QString, language);
        QFETCH(QString, avoided);
        const AppLocalizations &l = AppLocalizationsDelegate::load(language);
        for (const Area &area : areas()) {
            for (const auto &[name, message] : area.messages)
                QVERIFY2(!message(l).contains(avoided), name);
        }
    }

    // The hint and password rules accept only some letters; the texts say which, in the words of
    // each language, and name the input method that usually put the others there.
    void inputRulesNameWhatIsAllowed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("hintAllows");
        QTest::addColumn<QString>("warningNames");
        QTest::newRow("ko") << u"ko"_s << u"한글과 영문"_s << u"한/영 키"_s;
        QTest::newRow("ja") << u"ja"_s << u"英字とハングル"_s << u"IME"_s;
        QTest::newRow("vi") << u"vi"_s << u"chữ không dấu"_s << u"Telex/VNI"_s;
    }
    void inputRulesNameWhatIsAllowed()
    {
        QFETCH(QString, language);
        QFETCH(QString, hintAllows);
        QFETCH(QString, warningNames);
        const AppLocalizations &l = AppLocalizationsDelegate::load(language);
        QVERIFY2(l.hintErrorInvalidChars().contains(hintAllows), qPrintable(l.hintErrorInvalidChars()));
        QVERIFY2(l.nonLatinWarning().contains(warningNames), qPrintable(l.nonLatinWarning()));
    }

    void placesNumbersWhereTheLanguageNeedsThem_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("imported");
        QTest::addColumn<QString>("atLeast");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("exceeds");
        QTest::newRow("en") << u"en"_s << u"Imported 3 memo(s)"_s << u"Enter at least 8 characters"_s
                            << u"After 5 min"_s << u"Exceeds the 10MB limit"_s;
        QTest::newRow("ko") << u"ko"_s << u"3건 등록 완료"_s << u"8자 이상 입력하세요"_s << u"5분 후"_s
                            << u"10MB를 초과했습니다"_s;
        QTest::newRow("ja") << u"ja"_s << u"3件を登録しました"_s << u"8文字以上入力してください"_s << u"5分後"_s
                            << u"10MBを超えています"_s;
        QTest::newRow("vi") << u"vi"_s << u"Đã nhập 3 ghi chú"_s << u"Nhập ít nhất 8 ký tự"_s << u"Sau 5 phút"_s
                            << u"Vượt quá giới hạn 10MB"_s;
    }
    void placesNumbersWhereTheLanguageNeedsThem()
    {
        QFETCH(QString, language);
        const AppLocalizations &l = AppLocalizationsDelegate::load(language);
        QTEST(l.importedMemos(3), "imported");
        QTEST(l.enterAtLeastChars(8), "atLeast");
        QTEST(l.afterMinutes(5), "after");
        QTEST(l.exceedsLimitMb(10), "exceeds");
    }

    void fixedEnglishTexts()
    {
        const AppLocalizations &l = AppLocalizationsDelegate::load(u"en"_s);
        QCOMPARE(l.retryIn(10), u"Retry in 10s"_s);
        QCOMPARE(l.resetTypePrompt(l.resetConfirmWord()), u"To continue, type \"DELETE\" below."_s);
        QCOMPARE(l.cancel(), u"Cancel"_s);
        QCOMPARE(AppLocalizationsDelegate::load(u"ko"_s).cancel(), u"취소"_s);
        QCOMPARE(AppLocalizationsDelegate::load(u"ja"_s).cancel(), u"キャンセル"_s);
        QCOMPARE(AppLocalizationsDelegate::load(u"vi"_s).ok(), u"Đồng ý"_s);
        QCOMPARE(AppLocalizationsDelegate::load(u"vi"_s).newBadge(), u"MỚI"_s);
        QCOMPARE(AppLocalizationsDelegate::load(u"ko"_s).appTitle(), u"제브린?"_s);
    }

    void eachLanguageHasItsOwnConfirmationWord()
    {
        QSet<QString> words;
        for (const QString &code : AppLocalizationsDelegate::supportedLanguages())
            words.insert(AppLocalizationsDelegate::load(code).resetConfirmWord());
        QCOMPARE(words.size(), 4);
    }

    void delegateSupportsTheFourLanguagesOnly_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("supported");
        QTest::newRow("en_US") << u"en_US"_s << true;
        QTest::newRow("ko-KR") << u"ko-KR"_s << true;
        QTest::newRow("ja") << u"ja"_s << true;
        QTest::newRow("vi_VN") << u"vi_VN"_s << true;
        QTest::newRow("de_DE") << u"de_DE"_s << false;
        QTest::newRow("iw maps to he") << u"iw"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void delegateSupportsTheFourLanguagesOnly()
    {
        QFETCH(QString, locale);
        QFETCH(bool, supported);
        QCOMPARE(AppLocalizationsDelegate::isSupported(locale), supported);
        if (supported)
            QCOMPARE(AppLocalizationsDelegate::load(locale).localeName(), locale.left(2));
        else
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)AppLocalizationsDelegate::load(locale));
        QVERIFY(!AppLocalizationsDelegate::shouldReload());
        QCOMPARE(AppLocalizationsDelegate::languageCodeOf(u"iw_IL"_s), u"he"_s);
    }

    void resolvesTheLanguageInForce_data()
    {
        QTest::addColumn<std::optional<QString>>("chosen");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("choice wins") << std::optional<QString>(u"ja"_s) << u"ko_KR"_s << u"ja"_s;
        QTest::newRow("korean system") << std::optional<QString>() << u"ko_KR"_s << u"ko"_s;
        QTest::newRow("german system") << std::optional<QString>() << u"de_DE"_s << u"en"_s;
        QTest::newRow("french system") << std::optional<QString>() << u"fr_FR"_s << u"en"_s;
        QTest::newRow("no system language") << std::optional<QString>() << QString() << u"en"_s;
        QTest::newRow("C locale") << std::optional<QString>() << u"C"_s << u"en"_s;
        QTest::newRow("unknown stored choice") << std::optional<QString>(u"xx"_s) << u"vi_VN"_s << u"vi"_s;
    }
    void resolvesTheLanguageInForce()
    {
        QFETCH(std::optional<QString>, chosen);
        QFETCH(QString, system);
        QTEST(AppLocalizationsDelegate::resolve(chosen, system), "resolved");
    }

    void helpersNameKindsAndFields()
    {
        const AppLocalizations &en = AppLocalizationsDelegate::load(u"en"_s);
        QCOMPARE(L10nHelpers::eventKindLabel(en, EventKind::expiry), u"Due date"_s);
        QCOMPARE(L10nHelpers::fieldLabel(en, u"userId"_s), u"Login ID"_s);
        QCOMPARE(L10nHelpers::fieldLabel(en, u"note"_s), u"Notes"_s);
        QCOMPARE(L10nHelpers::fieldLabel(en, u"category"_s), u"category"_s);
        QCOMPARE(L10nHelpers::fieldLabel(AppLocalizationsDelegate::load(u"ko"_s), u"password"_s), u"비밀번호"_s);
    }

    void formatsDatesPerLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("skeleton");
        QTest::addColumn<QString>("text");
        QTest::newRow("en numeric") << u"en"_s << u"yMd"_s << u"3/1/2025"_s;
        QTest::newRow("ko numeric") << u"ko"_s << u"yMd"_s << u"2025. 3. 1."_s;
        QTest::newRow("ja numeric") << u"ja"_s << u"yMd"_s << u"2025/3/1"_s;
        QTest::newRow("vi numeric") << u"vi"_s << u"yMd"_s << u"1/3/2025"_s;
        QTest::newRow("24-hour time") << u"en"_s << u"Hm"_s << u"09:05"_s;
    }
    void formatsDatesPerLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, skeleton);
        const QDateTime when(QDate(2025, 3, 1), QTime(9, 5), QTimeZone(QByteArrayLiteral("Asia/Seoul")));
        QTEST(DateFormats::format(when, skeleton, language), "text");
    }
};

QTEST_GUILESS_MAIN(TestAppLocalizations)
#include "test_app_localizations.moc"
