/*
 * Tests the smaller widgets around the unlock screen, each on its own and without a vault. Most of
 * it concerns the reset dialog, whose delete button must follow the typed confirmation word
 * through spaces, letter case, Unicode forms and input methods still composing. The rest covers
 * the rule row's mark and colour, the language sheet's callback and closing, and the hint box's
 * text and open state. Widgets are found by object name, so renaming one in the code breaks these
 * tests.
 */
#include "features/unlock/hint_box.h"
#include "features/unlock/reset_dialog.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/localization_context.h"
#include "shared_ui/language_picker.h"
#include "shared_ui/rule_row.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

class TestUnlockParts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test, so the shared preparation is done before any
    // widget exists.
    void initTestCase() { prepareUiTest(); }

    void ruleRowShowsItsState_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("colour");
        // `active` takes precedence over `ok`: with an empty field the row stays neutral even
        // though the rule is reported as holding. The other two rows are active, and there `ok`
        // decides between tick and cross.
        QTest::newRow("empty field") << true << false << u"●"_s << theme::secondaryText.name();
        QTest::newRow("holds") << true << true << u"✓"_s << u"#1b9e6b"_s;
        QTest::newRow("fails") << false << true << u"✕"_s << u"#e0553f"_s;
    }
    void ruleRowShowsItsState()
    {
        QFETCH(bool, ok);
        QFETCH(bool, active);
        RuleRow row(u"At least 8 characters"_s);
        row.setState(ok, active);
        // QTEST compares with the column of that name in the current row, so mark needs no QFETCH.
        QTEST(row.mark(), "mark");
        QFETCH(QString, colour);
        // Mark and text are both expected to carry the state's colour, hence the check on every
        // label in the row.
        for (auto *label : row.findChildren<QLabel *>())
            QVERIFY2(label->styleSheet().contains(colour), qPrintable(label->styleSheet()));
    }

    void resetNeedsTheExactConfirmationWord_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("en exact") << u"en"_s << u"DELETE"_s << true;
        // Surrounding spaces are ignored, but the rows below show that letter case and
        // completeness are not.
        QTest::newRow("en surrounded by spaces") << u"en"_s << u"  DELETE "_s << true;
        QTest::newRow("en lower case") << u"en"_s << u"delete"_s << false;
        QTest::newRow("en partial") << u"en"_s << u"DELET"_s << false;
        QTest::newRow("ko word") << u"ko"_s << u"삭제"_s << true;
        QTest::newRow("ko with English word") << u"ko"_s << u"DELETE"_s << false;
        QTest::newRow("vi word") << u"vi"_s << u"XÓA"_s << true;
        QTest::newRow("vi lower case") << u"vi"_s << u"xóa"_s << false;
        // Vietnamese has two accepted places for the tone mark in this word, on the O or on the A.
        // Both spellings must enable the button, whichever one the prompt shows.
        QTest::newRow("vi new-style tone") << u"vi"_s << u"XOÁ"_s << true;
        // The same word as XÓA, with the accent as a separate combining character after the O. It
        // looks identical on screen but differs code point by code point, so a plain string
        // comparison would refuse it.
        QTest::newRow("vi decomposed") << u"vi"_s << u"XO\u0301A"_s << true;
        // Five conjoining letters that compose to the two syllables of 삭제. As with the decomposed
        // accent, the match has to be made on a normalised form.
        QTest::newRow("ko conjoining jamo") << u"ko"_s << u"\u1109\u1161\u11A8\u110C\u1166"_s << true;
    }
    void resetNeedsTheExactConfirmationWord()
    {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        const AppLocalizations &l10n = AppLocalizationsDelegate::load(language);
        // The second argument says whether the cloud note is shown; it has no part in the word
        // check.
        ResetDialog dialog(l10n, false);
        auto *remove = dialog.findChild<QPushButton *>(u"permanentlyDelete"_s);
        // The button must start disabled; otherwise the rows that expect false would prove less,
        // and deletion would be one click away.
        QVERIFY(!remove->isEnabled());
        auto *field = dialog.findChild<QLineEdit *>(u"confirmWord"_s);
        QCOMPARE(field->placeholderText(), l10n.resetConfirmWord());
        field->insert(typed); // key events cannot carry Hangul or accented capitals
        QTEST(remove->isEnabled(), "enabled");
    }

    // Input methods keep the last syllable (Korean), the word (Vietnamese) or the conversion
    // (Japanese) in a preedit that text() does not hold yet; the user already sees the word.
    void resetCountsTheTextStillBeingComposed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("ko last syllable composing") << u"ko"_s << u"삭"_s << u"제"_s << true;
        // The preedit counts as it stands: 삭 followed by the lone consonant ㅈ is not yet 삭제, so
        // the button stays off.
        QTest::newRow("ko last syllable half typed") << u"ko"_s << u"삭"_s << u"ㅈ"_s << false;
        QTest::newRow("vi whole word composing, old style") << u"vi"_s << QString() << u"XÓA"_s << true;
        QTest::newRow("vi whole word composing, new style") << u"vi"_s << QString() << u"XOÁ"_s << true;
        // All letters are there but the tone mark is not, and a word without its tone doesn't
        // match.
        QTest::newRow("vi tone not yet typed") << u"vi"_s << QString() << u"XOA"_s << false;
        QTest::newRow("ja converting") << u"ja"_s << QString() << u"削除"_s << true;
        QTest::newRow("ja still kana") << u"ja"_s << QString() << u"さくじょ"_s << false;
    }
    void resetCountsTheTextStillBeingComposed()
    {
        QFETCH(QString, language);
        QFETCH(QString, committed);
        QFETCH(QString, preedit);
        const AppLocalizations &l10n = AppLocalizationsDelegate::load(language);
        ResetDialog dialog(l10n, false);
        auto *remove = dialog.findChild<QPushButton *>(u"permanentlyDelete"_s);
        auto *field = dialog.findChild<QLineEdit *>(u"confirmWord"_s);
        field->insert(committed);
        // A preedit event shows text in the field without adding it to text(), and sends no
        // textChanged. The button therefore has to take the composing text into account by itself.
        QInputMethodEvent composing(preedit, {});
        QApplication::sendEvent(field, &composing);
        QTEST(remove->isEnabled(), "enabled");

        // The input method then commits what it composed, and the field holds the word itself.
        QInputMethodEvent commit;
        // Committing replaces the preedit with the same characters, so the expected state is the
        // same before and after. A dialog that counted the preedit twice, or lost it at the
        // commit, would fail the second check.
        commit.setCommitString(preedit);
        QApplication::sendEvent(field, &commit);
        QCOMPARE(field->text(), committed + preedit);
        QTEST(remove->isEnabled(), "enabled");
    }

    void resetMentionsTheCloudOnlyWhenItIsOn()
    {
        const AppLocalizations &l10n = AppLocalizationsDelegate::load(u"en"_s);
        ResetDialog off(l10n, false);
        ResetDialog on(l10n, true);
        // Both dialogs exist side by side and differ in the cloud flag alone, so the note's
        // presence can be put down to it.
        const QString offText = off.findChild<QLabel *>(u"resetWarning"_s)->text();
        const QString onText = on.findChild<QLabel *>(u"resetWarning"_s)->text();
        QVERIFY(!offText.contains(l10n.resetCloudNote()));
        QVERIFY(onText.contains(l10n.resetCloudNote()));
        QCOMPARE(off.findChild<QLabel *>(u"resetPrompt"_s)->text(), u"To continue, type \"DELETE\" below."_s);
    }

    void languageSheetChoosesAndCloses_data()
    {
        QTest::addColumn<QString>("option");
        // An empty optional is the answer for following the system; a language code is an explicit
        // choice.
        QTest::addColumn<std::optional<QString>>("chosen");
        QTest::newRow("korean") << u"languageOption_ko"_s << std::optional<QString>(u"ko"_s);
        QTest::newRow("system default") << u"languageOption_system"_s << std::optional<QString>();
    }
    void languageSheetChoosesAndCloses()
    {
        QFETCH(QString, option);
        QFETCH(std::optional<QString>, chosen);
        LocalizationContext l10n(u"en"_s);
        QWidget window;
        window.resize(500, 700);
        window.show();
        bool called = false;
        // Starts with a value that neither row expects, so the empty optional of the system row
        // must really have been assigned by the callback.
        std::optional<QString> got = u"unset"_s;
        // QPointer turns null when the sheet is destroyed, which is how the end of this test can
        // tell that it closed without touching a deleted object.
        QPointer<LanguageSheet> sheet = showLanguagePicker(&window, l10n, u"vi"_s, [&](std::optional<QString> code) {
            called = true;
            got = code;
        });
        QStringList names;
        for (auto *button : sheet->findChildren<QPushButton *>())
            names << button->text();
        // The list is compared in order, and each language appears under its own name although the
        // interface is in English.
        QCOMPARE(names, (QStringList{u"System default"_s, u"English"_s, u"한국어"_s, u"Tiếng Việt"_s, u"日本語"_s}));
        QVERIFY(!sheet->findChild<QPushButton *>(u"languageOption_vi"_s)->icon().isNull()); // the check mark
        // The current choice passed in was vi, while the interface language is en. The mark has to
        // follow the former.
        QVERIFY(sheet->findChild<QPushButton *>(u"languageOption_en"_s)->icon().isNull());
        QTest::mouseClick(sheet->findChild<QPushButton *>(option), Qt::LeftButton);
        QVERIFY(called);
        QCOMPARE(got, chosen);
        // The sheet may go away later than the click, so this keeps the event loop running until
        // the pointer is null or the time runs out.
        QTRY_VERIFY(!sheet);
    }

    void hintBoxQuotesTheHint()
    {
        const AppLocalizations &l10n = AppLocalizationsDelegate::load(u"en"_s);
        HintBox box;
        box.setHint(l10n, u"hometown"_s);
        // The box adds the quotation marks itself, and a missing hint gives a sentence without
        // them, so the two can't be confused.
        QCOMPARE(box.hintText(), u"\"hometown\""_s);
        box.setHint(l10n, std::nullopt);
        QCOMPARE(box.hintText(), u"No hint saved."_s);
        box.open();
        QVERIFY(box.isOpen());
        // Jumps to the end of the opening or closing animation, so the state can be checked
        // without waiting in real time.
        box.finishAnimation();
        QVERIFY(box.isVisible() || !box.parentWidget());
        box.close();
        box.finishAnimation();
        QVERIFY(!box.isOpen());
        // Closing has two results: isOpen() turns false, and once the animation has ended the
        // widget is hidden as well.
        QVERIFY(box.isHidden());
    }
};

// These tests create real widgets, so they need the QApplication this main sets up.
QTEST_MAIN(TestUnlockParts)
#include "test_unlock_parts.moc"
