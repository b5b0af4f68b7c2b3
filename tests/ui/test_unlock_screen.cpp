/*
 * Drives the unlock screen in its set-up and unlock modes against a real vault in a temporary data
 * folder. User verification and file dialogs are scripted and time moves by hand, so prompts,
 * picked files and waits are under the test's control. One vault is created before the first test
 * and shared by all; each test starts with it locked and with a fresh throttle. A test that wipes
 * the vault or damages its files must put them back before it ends. Coroutines are run to their
 * end with waitFor, while effects of clicks, keys and timers are polled.
 */
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/pasquet/pasquet_sessions.h"
#include "core/storage/app_paths.h"
#include "core/util/clock.h"
#include "core/util/unlock_throttle.h"
#include "data/models/attachment.h"
#include "data/models/password_entry.h"
#include "data/models/timestamp.h"
#include "features/unlock/browser_wait_notice.h"
#include "features/unlock/hint_box.h"
#include "features/unlock/reset_dialog.h"
#include "features/unlock/unlock_screen.h"
#include "l10n/localization_context.h"
#include "l10n/unlock/unlock_outcome_texts.h"
#include "memory_preferences_store.h"
#include "ports/file_dialogs.h"
#include "ports/user_verifier.h"
#include "shared_ui/passphrase_dialog.h"
#include "shared_ui/rule_row.h"
#include "shared_ui/scripted_prompts.h"
#include "shared_ui/snackbar.h"
#include "state/pasquet_service.h"
#include "state/unlock_flow.h"
#include "state/vault_controller.h"
#include "support/fake_secure_store.h"
#include "ui_test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QCoroTask>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

// The master password of the shared vault between tests. Tests that replace it go back to it
// through startOver().
const QString correct = u"Correct1!"_s;

// Answers verification prompts without a user: it counts each one and returns whatever `grant`
// holds at that moment, so a test can change the answer between prompts.
class ScriptedVerifier final : public UserVerifier
{
public:
    // Not cleared by init(), so a test that counts prompts after others have run must set it to
    // zero itself.
    int prompts = 0;
    bool grant = false; // false: the user cancels the prompt
    QCoro::Task<bool> isAvailable() override { co_return true; }
    QCoro::Task<bool> verify(QString) override
    {
        ++prompts;
        co_return grant;
    }
};

// Replaces the system's file dialogs. Opening hands back `next` at once and keeps the request for
// inspection; saving and choosing a folder behave as if the user had cancelled.
class ScriptedFileDialogs final : public FileDialogs
{
public:
    QList<PickedFile> next;
    OpenFilesRequest asked;
    QCoro::Task<QList<PickedFile>> openFiles(OpenFilesRequest request) override
    {
        asked = request;
        co_return next;
    }
    QCoro::Task<std::optional<QString>> saveFile(QString, QString, QByteArray) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
};

} // namespace

// Qt Test runs the slots in the order they are declared, on this one object, so members keep their
// state from test to test unless init() renews them. The order of the members matters as well: a
// service is declared before the one built from it.
class TestUnlockScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir dataHome;
    testing::FakeSecureStore secureStore;
    MemoryPreferencesStore preferences;
    // Must stay above `biometric`, whose initialiser uses it.
    ScriptedVerifier verifier;
    BiometricService biometric{verifier};
    // Stands still until a test advances it, which makes the waits exact. It is never set back, so
    // tests should rely on differences and not on the time of day.
    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(9, 0))};
    std::unique_ptr<VaultController> vault;
    // Replaced in init(), so failures recorded in one test don't reach the next.
    std::unique_ptr<UnlockThrottle> throttle;
    ScriptedFileDialogs files;
    LocalizationContext l10n{u"en"_s};
    // Read through a callback, not copied into the screen, so the value counts at the moment the
    // screen asks.
    bool cloudOn = false;

    // Wires a screen to the fixture's shared services. The mode is chosen by the caller and not
    // derived from the vault, so a set-up form can be tested while a vault already exists. The
    // caller owns the screen, and it must go before the vault and throttle it works with.
    std::unique_ptr<UnlockScreen> makeScreen(UnlockScreen::Mode mode, PasquetService *pasquet = nullptr)
    {
        auto screen = std::make_unique<UnlockScreen>(mode, UnlockScreen::Services{
                                                               .vault = *vault,
                                                               .throttle = *throttle,
                                                               .clock = clock,
                                                               .l10n = l10n,
                                                               .fileDialogs = &files,
                                                               .cloudBackupEnabled = [this] { return cloudOn; },
                                                               .chosenLanguage = {},
                                                               .chooseLanguage = {},
                                                               .scheduler = nullptr,
                                                               .pasquet = pasquet,
                                                           });
        screen->resize(800, 900);
        // Showing is part of the setting: the biometric prompt is triggered by the first show.
        screen->show();
        return screen;
    }
    // Looks a widget up by object name and ends the whole run when it isn't there, since a helper
    // with a return value can't use QVERIFY. Where absence is a valid result, call findChild()
    // directly.
    template <typename T = QWidget> static T *child(QWidget &screen, const QString &name)
    {
        T *found = screen.findChild<T *>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    // Replaces what the field holds, so it can be called again for the same field. The form sees
    // an empty field in between, then the new text.
    static void type(QWidget &screen, const QString &field, const QString &text)
    {
        auto *edit = child<QLineEdit>(screen, field);
        edit->clear();
        edit->insert(text); // key events cannot carry Hangul
    }
    // Describes a file the way a dialog does when no content was asked for: a path and a size, but
    // no bytes. The file must exist by now, or the size comes out as 0.
    static PickedFile pickedPath(const QString &path)
    {
        return PickedFile{
            .name = QFileInfo(path).fileName(), .path = path, .bytes = {}, .sizeBytes = QFileInfo(path).size()};
    }
    // Makes repeatable content that differs by seed. Since 13 * 256 is a multiple of 256, the
    // first two terms alone would repeat every 256 bytes; `i >> 8` shifts each block by one. With
    // seed 'b' (98), byte 0 is 3038 mod 256 = 222 and byte 256 is 223, so blocks swapped or
    // repeated in storage show up in a comparison.
    static QByteArray bytesOf(int size, char seed)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char(seed * 31 + i * 13 + (i >> 8));
        return bytes;
    }
    // Ties a memo to content already stored in the vault: the id must be the one storeAttachment()
    // returned, and the file name is derived from it.
    static Attachment attachmentFor(const QString &id)
    {
        Attachment a;
        a.id = id;
        a.fileName = id + u".bin"_s;
        a.ext = u"bin"_s;
        return a;
    }
    // Every file under the data folder, by its path inside it.
    static QStringList dataFolderFiles()
    {
        QStringList found;
        const QString root = AppPaths::root();
        // Hidden files count too, so leftovers can't escape the comparison by starting with a dot.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QDir(root).relativeFilePath(it.next()));
        // The iterator promises no order, and two listings are compared as lists.
        found.sort();
        return found;
    }
    // Back to the set-up vault the other tests expect, whatever a test left.
    void startOver()
    {
        // The reset comes first because a master password is set up on an empty data folder. The
        // hint must be the one from initTestCase(), as the hint test reads it back.
        QCoro::waitFor(vault->factoryReset());
        QCoro::waitFor(vault->setupMasterPassword(correct, u"hometown"_s));
        vault->lock();
    }
    // Sends one wrong password through the screen itself, so it counts both for the screen and for
    // the shared throttle. waitFor returns when the attempt has been dealt with, so the caller can
    // check the result at once.
    void failOnce(UnlockScreen &screen)
    {
        type(screen, u"password"_s, u"wrong-password"_s);
        QCoro::waitFor(screen.submitPassword());
    }

private Q_SLOTS:
    void initTestCase()
    {
        prepareUiTest();
        // A data folder of this run only: the test's home outlives it, and a vault left there by
        // an earlier run would be opened instead of set up.
        QVERIFY(dataHome.isValid());
        // Has to be set before the vault controller is created and bootstrapped, because that is
        // when the data folder is first looked at.
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
        vault = std::make_unique<VaultController>(VaultController::Services{
            .crypto = CryptoService::instance(),
            .secureStore = secureStore,
            .preferences = preferences,
            .biometric = biometric,
            .clock = clock,
        });
        QCoro::waitFor(vault->bootstrap());
        // Proves that the folder really was empty; with an existing vault the set-up below would
        // not be the starting point the tests assume.
        QCOMPARE(vault->status(), AppStatus::needsSetup);
        QCoro::waitFor(vault->setupMasterPassword(correct, u"hometown"_s));
    }
    void init()
    {
        vault->lock();
        // The assignment destroys the previous throttle, so the vault must be given the new one
        // right after, before anything tries to unlock.
        throttle = std::make_unique<UnlockThrottle>(clock);
        vault->setThrottle(*throttle);
        cloudOn = false;
    }

    // --- set-up mode ---

    void getStartedFollowsEveryRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("enabled");
        // The baseline: eight characters with a capital, small letters, a digit and a symbol, the
        // same confirmation and a hint of letters. Each other row breaks one thing, apart from the
        // Korean hint, which is also valid.
        QTest::newRow("all rules hold") << u"Abcdef1!"_s << u"Abcdef1!"_s << u"myhometown"_s << true;
        QTest::newRow("confirmation differs") << u"Abcdef1!"_s << u"Abcdef1?"_s << u"myhometown"_s << false;
        QTest::newRow("no symbol") << u"Abcdefg12"_s << u"Abcdefg12"_s << u"myhometown"_s << false;
        // The space is the single fault here: length, case, digit and symbol are all fine and the
        // confirmation matches.
        QTest::newRow("not only allowed characters") << u"Abcdef1! x"_s << u"Abcdef1! x"_s << u"myhometown"_s << false;
        // Five Latin letters are too few for a hint, while the next row's four Hangul syllables
        // are enough. The minimum length therefore depends on the script.
        QTest::newRow("english hint of five") << u"Abcdef1!"_s << u"Abcdef1!"_s << u"hello"_s << false;
        QTest::newRow("korean hint of four") << u"Abcdef1!"_s << u"Abcdef1!"_s << u"우리고향"_s << true;
        QTest::newRow("hint with a digit") << u"Abcdef1!"_s << u"Abcdef1!"_s << u"hometown1"_s << false;
        QTest::newRow("no confirmation") << u"Abcdef1!"_s << QString() << u"myhometown"_s << false;
    }
    void getStartedFollowsEveryRule()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, hint);
        auto screen = makeScreen(UnlockScreen::Mode::setup);
        auto *start = child<QPushButton>(*screen, u"getStarted"_s);
        QVERIFY(!start->isEnabled());
        type(*screen, u"password"_s, password);
        type(*screen, u"confirm"_s, confirm);
        type(*screen, u"hint"_s, hint);
        // The fields are filled one after the other, so the button has to be judged again after
        // each change and reflect the last state.
        QTEST(start->isEnabled(), "enabled");
    }

    void mismatchShowsAnError()
    {
        auto screen = makeScreen(UnlockScreen::Mode::setup);
        auto *mismatch = child<QLabel>(*screen, u"mismatchError"_s);
        type(*screen, u"password"_s, u"Abcdef1!"_s);
        // isVisibleTo() asks whether the label would show along with the screen, which doesn't
        // depend on the window system having mapped the window. An empty confirmation is not yet a
        // mismatch.
        QVERIFY(!mismatch->isVisibleTo(screen.get()));
        // A correct beginning already counts as a mismatch; the message doesn't wait for the full
        // length.
        type(*screen, u"confirm"_s, u"Abcdef1"_s);
        QVERIFY(mismatch->isVisibleTo(screen.get()));
        QCOMPARE(mismatch->text(), u"The passwords don't match."_s);
        type(*screen, u"confirm"_s, u"Abcdef1!"_s);
        QVERIFY(!mismatch->isVisibleTo(screen.get()));
    }

    void ruleRowsMarkEachRule()
    {
        auto screen = makeScreen(UnlockScreen::Mode::setup);
        auto *symbol = child<RuleRow>(*screen, u"ruleHasSymbol"_s);
        QCOMPARE(symbol->label(), u"Includes a symbol !@#$%^&*()"_s);
        QCOMPARE(symbol->mark(), u"●"_s);
        // Nine characters with a capital, small letters and two digits, so the symbol rule is the
        // one rule broken and the other three rows must show a tick.
        type(*screen, u"password"_s, u"Abcdefg12"_s);
        QCOMPARE(symbol->mark(), u"✕"_s);
        QCOMPARE(child<RuleRow>(*screen, u"ruleLongEnough"_s)->mark(), u"✓"_s);
        QCOMPARE(child<RuleRow>(*screen, u"ruleMixedCase"_s)->mark(), u"✓"_s);
        QCOMPARE(child<RuleRow>(*screen, u"ruleHasDigit"_s)->mark(), u"✓"_s);
    }

    void nonLatinInputIsFlagged()
    {
        auto screen = makeScreen(UnlockScreen::Mode::setup);
        auto *warning = child<QLabel>(*screen, u"passwordNonLatinWarning"_s);
        type(*screen, u"password"_s, u"Abcdef1!"_s);
        QVERIFY(!warning->isVisibleTo(screen.get()));
        // One Hangul syllable among Latin letters is enough to raise the warning.
        type(*screen, u"password"_s, u"Abc한"_s);
        QVERIFY(warning->isVisibleTo(screen.get()));
        QVERIFY(warning->text().startsWith(u"⚠ "_s));
    }

    // Every rule row can be green while a character outside the allowed set keeps the button off;
    // a line under the field says so. Non-Latin input has its own warning instead.
    void disallowedCharacterSaysWhy_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("charsError");
        QTest::addColumn<bool>("nonLatin");
        QTest::newRow("hyphen") << u"Abcdef1!-"_s << true << false;
        QTest::newRow("space") << u"Abcdef1! x"_s << true << false;
        QTest::newRow("allowed only") << u"Abcdef1!"_s << false << false;
        // The syllable is outside the allowed set as well, but the two messages exclude each other
        // and the more specific one is shown.
        QTest::newRow("hangul") << u"Abcdef1!한"_s << false << true;
        // An empty field contains no wrong character, so neither message may appear before the
        // user has typed.
        QTest::newRow("empty") << QString() << false << false;
    }
    void disallowedCharacterSaysWhy()
    {
        QFETCH(QString, password);
        QFETCH(bool, charsError);
        QFETCH(bool, nonLatin);
        auto screen = makeScreen(UnlockScreen::Mode::setup);
        type(*screen, u"password"_s, password);
        // Confirmation and hint are valid, so the disallowed character is the only thing left that
        // can keep the button off.
        type(*screen, u"confirm"_s, password);
        type(*screen, u"hint"_s, u"myhometown"_s);
        auto *error = child<QLabel>(*screen, u"passwordCharsError"_s);
        QCOMPARE(error->isVisibleTo(screen.get()), charsError);
        QCOMPARE(child<QLabel>(*screen, u"passwordNonLatinWarning"_s)->isVisibleTo(screen.get()), nonLatin);
        if (charsError) {
            for (const QString &rule : {u"ruleLongEnough"_s, u"ruleMixedCase"_s, u"ruleHasDigit"_s, u"ruleHasSymbol"_s})
                QCOMPARE(child<RuleRow>(*screen, rule)->mark(), u"✓"_s);
            QVERIFY(!child<QPushButton>(*screen, u"getStarted"_s)->isEnabled());
            QVERIFY(error->text().contains(u"!@#$%^&*()"_s));
            // The message is already on screen when the language changes, so it has to be
            // translated in place.
            l10n.setLanguage(u"ko"_s);
            QVERIFY(error->text().contains(u"영문"_s));
            // The context is shared, and later tests compare English texts.
            l10n.setLanguage(u"en"_s);
        }
    }

    // Return in the hint, the last field, submits the form when it is valid and does nothing else.
    void returnInTheHintSubmitsAValidForm()
    {
        // Runs on every way out, failed checks included. It is declared before the screen and so
        // destroyed after it: the screen is gone by the time the vault is rebuilt.
        const auto setUpAgain = qScopeGuard([this] { startOver(); });
        QCoro::waitFor(vault->factoryReset());
        auto screen = makeScreen(UnlockScreen::Mode::setup);
        type(*screen, u"password"_s, u"Abcdef1!-"_s);
        type(*screen, u"confirm"_s, u"Abcdef1!-"_s);
        type(*screen, u"hint"_s, u"myhometown"_s);
        auto *hint = child<QLineEdit>(*screen, u"hint"_s);
        QTest::keyClick(hint, Qt::Key_Return);
        // The hyphen makes the form invalid, so Return must not even start the work; a submission
        // under way would leave the screen busy.
        QVERIFY(!screen->isBusy());
        QCOMPARE(vault->status(), AppStatus::needsSetup);

        type(*screen, u"password"_s, u"Abcdef1!"_s);
        type(*screen, u"confirm"_s, u"Abcdef1!"_s);
        QTest::keyClick(hint, Qt::Key_Return);
        // A key press gives the test nothing to wait on, so the status is polled, for up to 60
        // seconds in place of the usual five.
        QTRY_COMPARE_WITH_TIMEOUT(vault->status(), AppStatus::unlocked, 60000);
    }

    // From a data folder without a vault to the backup's vault, read from the file's path: the
    // memo and its attachments byte for byte, the backup password as the master password.
    void restoreSetsUpFromABackupFile()
    {
        // Answers dialogs as they appear. Without an answer queued in advance, waiting for the
        // restore would hang at the password prompt.
        ScriptedPrompts prompts(qApp);
        QTemporaryDir outside;
        const QString file = outside.filePath(u"b.zevrin"_s);
        // One MiB plus 7 bytes, that is 1,048,583, so the content doesn't end on a round block
        // boundary. The ten-byte attachment covers the other end.
        const QByteArray big = bytesOf(1024 * 1024 + 7, 'b');
        const QByteArray small = bytesOf(10, 's');
        const QString backupPassword = u"Backup1!pw"_s;
        // init() locked the vault, and storing attachments and exporting need it open.
        QVERIFY(QCoro::waitFor(vault->unlockWithPassword(correct)).opened());
        const QString bigId = vault->storeAttachment(big);
        const QString smallId = vault->storeAttachment(small);
        PasswordEntry memo = PasswordEntry::create(u"Bank"_s, u"n"_s, u"p"_s, Timestamp::now());
        // The memo refers to the stored content by id. Those ids are used again after the restore,
        // so they have to survive the round trip.
        memo.attachments = {attachmentFor(bigId), attachmentFor(smallId)};
        QCoro::waitFor(vault->upsertPassword(memo));
        QCoro::waitFor(vault->exportBackupTo(backupPassword, file));
        const auto setUpAgain = qScopeGuard([this] { startOver(); });
        // Removes the vault after the export, so whatever is found later can only have come from
        // the backup file.
        QCoro::waitFor(vault->factoryReset());
        QCOMPARE(vault->status(), AppStatus::needsSetup);

        auto screen = makeScreen(UnlockScreen::Mode::setup);
        files.next = {pickedPath(file)};
        prompts.answerNext<PassphraseDialog>(backupPassword);
        QCoro::waitFor(screen->restoreFromBackup());

        // The dialog was asked for a path and not for the content, so the restore reads the file
        // itself and a large backup isn't loaded by the dialog.
        QCOMPARE(files.asked.withData, false);
        QCOMPARE(vault->status(), AppStatus::unlocked);
        QCOMPARE(vault->vault().passwords.size(), 1);
        QCOMPARE(vault->vault().passwords.first().title, u"Bank"_s);
        QCOMPARE(QCoro::waitFor(vault->loadAttachment(bigId)), std::optional<QByteArray>(big));
        QCOMPARE(QCoro::waitFor(vault->loadAttachment(smallId)), std::optional<QByteArray>(small));
        // The restore left the vault open. Locking and opening it again shows that the password
        // was stored and doesn't merely hold for this session.
        vault->lock();
        QVERIFY(QCoro::waitFor(vault->unlockWithPassword(backupPassword)).opened());
    }

    // A file that does not open leaves the data folder as it was, says why and frees the screen.
    void restoreFailureLeavesNothingBehind_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty with `real`: a real backup
        QTest::addColumn<bool>("real");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << QByteArray() << true << u"Wrong backup password"_s;
        // Valid JSON that isn't a backup, as opposed to the random bytes of the next row. Both end
        // in the same message.
        QTest::newRow("foreign file") << QByteArray("{\"hello\":\"world\"}") << false << u"Couldn't read the file"_s;
        QTest::newRow("not json") << bytesOf(4096, 'r') << false << u"Couldn't read the file"_s;
        // The same empty content as in the first row; `real` is what tells an empty file from an
        // exported one.
        QTest::newRow("empty file") << QByteArray() << false << u"Couldn't read the file"_s;
    }
    void restoreFailureLeavesNothingBehind()
    {
        ScriptedPrompts prompts(qApp);
        QFETCH(QByteArray, content);
        QFETCH(bool, real);
        QFETCH(QString, message);
        QTemporaryDir outside;
        const QString file = outside.filePath(u"b.zevrin"_s);
        // The backup must be exported before the reset below, while there is still a vault to
        // export.
        if (real) {
            QVERIFY(QCoro::waitFor(vault->unlockWithPassword(correct)).opened());
            QCoro::waitFor(vault->upsertPassword(PasswordEntry::create(u"Bank"_s, u"n"_s, u"p"_s, Timestamp::now())));
            QCoro::waitFor(vault->exportBackupTo(u"Backup1!pw"_s, file));
        } else {
            QFile written(file);
            QVERIFY(written.open(QIODevice::WriteOnly));
            written.write(content);
        }
        const auto setUpAgain = qScopeGuard([this] { startOver(); });
        QCoro::waitFor(vault->factoryReset());
        // Taken after the reset, so it describes the state a failed restore has to come back to.
        const QStringList before = dataFolderFiles();

        auto screen = makeScreen(UnlockScreen::Mode::setup);
        files.next = {pickedPath(file)};
        // Queued for every row so that none can hang at the prompt. For the real backup it is the
        // wrong password on purpose.
        prompts.answerNext<PassphraseDialog>(u"Not the password1!"_s);
        QCoro::waitFor(screen->restoreFromBackup());

        QCOMPARE(Snackbar::of(screen.get())->text(), message);
        QCOMPARE(vault->status(), AppStatus::needsSetup);
        QCOMPARE(dataFolderFiles(), before);
        // A failure must also release the busy state, or the user couldn't try another file.
        QVERIFY(!screen->isBusy());
        QVERIFY(child<QPushButton>(*screen, u"restoreFromBackup"_s)->isEnabled());
    }

    void restoreStopsWhenNoSingleFileIsPicked()
    {
        ScriptedPrompts prompts(qApp);
        auto screen = makeScreen(UnlockScreen::Mode::setup);
        // An empty list is what a cancelled dialog returns.
        files.next = {};
        prompts.answerNext<PassphraseDialog>(u"never asked"_s);
        QCoro::waitFor(screen->restoreFromBackup());
        // The snackbar may not have been created at all, so either its absence or its being hidden
        // counts as silence.
        QVERIFY(screen->findChild<Snackbar *>() == nullptr || !screen->findChild<Snackbar *>()->isVisible());
        // The queued answer is still unused, which proves that the password dialog never opened.
        QVERIFY(prompts.isWaiting<PassphraseDialog>()); // never asked
    }

    // --- unlock mode ---

    void wrongPasswordShowsTheError()
    {
        auto screen = makeScreen(UnlockScreen::Mode::unlock);
        failOnce(*screen);
        auto *error = child<QLabel>(*screen, u"errorBox"_s);
        QVERIFY(error->isVisibleTo(screen.get()));
        QCOMPARE(error->text(), u"Incorrect password."_s);
        QCOMPARE(vault->status(), AppStatus::locked);
        QCOMPARE(throttle->failures(), 1);
    }

    void eachOutcomeHasItsOwnMessage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // empty: the file is removed
        QTest::addColumn<QString>("message");
        QTest::newRow("key file missing") << u"keyfile.json"_s << QByteArray() << u"is missing"_s;
        // The JSON breaks off after the first key, as after an interrupted write.
        QTest::newRow("key file damaged") << u"keyfile.json"_s << QByteArray("{\"kdf\":") << u"is damaged"_s;
        QTest::newRow("vault file damaged") << u"vault.enc"_s << QByteArray(64, 'x') << u"can't be read"_s;
    }

    void eachOutcomeHasItsOwnMessage()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        // The vault needs a file of its own to be damaged.
        QVERIFY(QCoro::waitFor(vault->unlockWithPassword(correct)).opened());
        // Saving something makes the vault write its own file; setting the master password alone
        // isn't relied on for that.
        QCoro::waitFor(vault->savePasswordRule(PasswordRule{}));
        vault->lock();
        const QString path = AppPaths::root() + u"/"_s + file;
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray kept = original.readAll();
        original.close();
        // The shared vault depends on this file, so its original bytes go back on every way out,
        // including a failed check. They were read before anything was changed.
        const auto restore = qScopeGuard([&] {
            QFile back(path);
            if (back.open(QIODevice::WriteOnly | QIODevice::Truncate))
                back.write(kept);
        });
        if (content.isEmpty()) {
            QVERIFY(QFile::remove(path));
        } else {
            QFile damaged(path);
            QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            damaged.write(content);
        }

        auto screen = makeScreen(UnlockScreen::Mode::unlock);
        // Three attempts, because three wrong passwords would bring up the reset link. The
        // password is correct each time, so a failure here is due to the file.
        for (int i = 0; i < 3; ++i) {
            type(*screen, u"password"_s, correct);
            QCoro::waitFor(screen->submitPassword());
        }
        auto *error = child<QLabel>(*screen, u"errorBox"_s);
        QVERIFY(error->isVisibleTo(screen.get()));
        QVERIFY2(error->text().contains(message), qPrintable(error->text()));
        QCOMPARE(vault->status(), AppStatus::locked);
        // Neither counted as a wrong password nor leading to the reset offer.
        QCOMPARE(throttle->failures(), 0);
        QVERIFY(!child<QPushButton>(*screen, u"resetLink"_s)->isVisibleTo(screen.get()));

        l10n.setLanguage(u"ko"_s);
        // The outcome is kept and worded again in the new language, so the English phrase must be
        // gone.
        QVERIFY(!error->text().contains(message));
        l10n.setLanguage(u"en"_s);
    }

    // The link appears with the third failure on the same screen, not with the second.
    void resetLinkAfterThreeFailures()
    {
        auto screen = makeScreen(UnlockScreen::Mode::unlock);
        auto *link = child<QPushButton>(*screen, u"resetLink"_s);
        failOnce(*screen);
        failOnce(*screen);
        QVERIFY(!link->isVisibleTo(screen.get()));
        failOnce(*screen);
        QVERIFY(link->isVisibleTo(screen.get()));
        QCOMPARE(link->text(), u"Reset app and start over"_s);

        // A new screen starts counting again, whatever the shared throttle holds.
        auto next = makeScreen(UnlockScreen::Mode::unlock);
        QVERIFY(!child<QPushButton>(*next, u"resetLink"_s)->isVisibleTo(next.get()));
    }

    void fifthFailureStartsTheCountdown()
    {
        auto screen = makeScreen(UnlockScreen::Mode::unlock);
        auto *button = child<QPushButton>(*screen, u"unlockButton"_s);
        // Four failures cost nothing yet; the fifth starts a wait of ten seconds.
        for (int i = 0; i < 4; ++i)
            failOnce(*screen);
        QVERIFY(button->isEnabled());
        QCOMPARE(button->text(), u"Unlock"_s);
        failOnce(*screen);
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->text(), u"Retry in 10s"_s);
        QVERIFY(screen->flow().countdownRunning());

        // The manual clock sets how much is left, while the screen's ticker runs in real time,
        // hence the polling. 10 s less 1 s leaves 9 s; a further 8.5 s leaves 0.5 s, which must
        // not show as 0; the last 0.5 s ends the wait.
        clock.advanceMs(1000);
        QTRY_COMPARE(button->text(), u"Retry in 9s"_s); // the one-second ticker refreshes the label
        clock.advanceMs(8500);
        QTRY_COMPARE(button->text(), u"Retry in 1s"_s); // 0.5 s left, rounded up
        clock.advanceMs(500);
        QTRY_VERIFY(button->isEnabled());
        QCOMPARE(button->text(), u"Unlock"_s);
        QVERIFY(!screen->flow().countdownRunning());
    }

    void waitFromBeforeTheScreenIsHonoured()
    {
        // The failures go straight into the throttle, as if they had happened before this screen
        // existed.
        for (int i = 0; i < 5; ++i)
            throttle->recordFailure();
        clock.advanceMs(3000);
        auto screen = makeScreen(UnlockScreen::Mode::unlock);
        type(*screen, u"password"_s, correct);
        QCoro::waitFor(screen->submitPassword());
        QCOMPARE(vault->status(), AppStatus::locked); // not even tried
        // Ten seconds less the three already passed. The wait is counted from the fifth failure
        // and doesn't start again with the screen.
        QCOMPARE(child<QPushButton>(*screen, u"unlockButton"_s)->text(), u"Retry in 7s"_s);
        // The screen reports the throttle's five failures although none came through it. The reset
        // link goes by a count of its own, which starts at zero with each screen.
        QCOMPARE(screen->failureCount(), 5);
    }

    // Two wrong passwords in the window, then three from a script on the browser page: the wait
    // they started is shared, and the window says where the failures came from and offers to
    // stop browser access (the wait itself stays).
    void browserCausedWaitOffersToStopBrowserAccess()
    {
        // Shares the vault and throttle with the screen, so failures on either side add up.
        // Declared before the screen, so it is still there when the screen is destroyed.
        PasquetService pasquet(
            PasquetService::Services{*vault, CryptoService::instance(), secureStore, preferences, *throttle, clock});
        // Port 0 lets the system pick a free one, so the test can't clash with a running program.
        pasquet.setListenPort(0);
        // Serves each asset's own name as its content, so the service can start without the real
        // page files.
        pasquet.setAssetLoader([](const QString &name) { return name.toUtf8(); });
        QVERIFY(pasquet.start());
        auto screen = makeScreen(UnlockScreen::Mode::unlock, &pasquet);
        auto *notice = child<BrowserWaitNotice>(*screen, u"browserWaitNotice"_s);
        failOnce(*screen);
        failOnce(*screen);
        QVERIFY(!notice->isVisible());
        // Recorded through the browser sessions, not the screen: 2 + 3 makes the five that start
        // the wait, and the last ones came from the browser.
        for (int i = 0; i < 3; ++i)
            pasquet.sessions().recordFailure();
        QVERIFY(throttle->browserCausedWait());

        type(*screen, u"password"_s, correct);
        QCoro::waitFor(screen->submitPassword());
        QCOMPARE(vault->status(), AppStatus::locked); // not even tried
        QVERIFY(notice->isVisible());
        const UnlockOutcomeTexts &t = UnlockOutcomeTexts::of(l10n.tr());
        // Three of the five failures are put down to the browser; the two typed in the window are
        // not.
        QCOMPARE(child<QLabel>(*screen, u"browserWaitText"_s)->text(), t.browserCausedWait(3, 5));
        auto *stop = child<QPushButton>(*screen, u"stopBrowserAccess"_s);
        QCOMPARE(stop->text(), t.stopBrowserAccess());
        stop->click();
        QVERIFY(!pasquet.isRunning());
        QVERIFY(!notice->isVisible());
        // Stopping the service must not shorten the wait or clear the count, or the button would
        // be a way round the throttle.
        QVERIFY(throttle->remaining().has_value());
        QCOMPARE(throttle->failures(), 5);
    }

    void correctPasswordOpensAndResetsTheThrottle()
    {
        // One failure beforehand, so that the zero at the end shows a reset and not just an
        // untouched counter.
        throttle->recordFailure();
        auto screen = makeScreen(UnlockScreen::Mode::unlock);
        type(*screen, u"password"_s, correct);
        QCoro::waitFor(screen->submitPassword());
        QCOMPARE(vault->status(), AppStatus::unlocked);
        QCOMPARE(throttle->failures(), 0);
    }

    void hintBoxShowsTheSavedHint()
    {
        auto screen = makeScreen(UnlockScreen::Mode::unlock);
        // Opens the box on the first call and closes it on the second. The hint was saved with the
        // master password and is shown while the vault is still locked.
        QCoro::waitFor(screen->toggleHint());
        auto *box = child<HintBox>(*screen, u"hintBox"_s);
        QVERIFY(box->isOpen());
        QCOMPARE(box->hintText(), u"\"hometown\""_s);
        QCoro::waitFor(screen->toggleHint());
        box->finishAnimation();
        QVERIFY(!box->isOpen());
        QVERIFY(box->isHidden());
    }

    void resetConfirmationAsksForTheWord()
    {
        // Set before the dialog is opened, since the warning text depends on it.
        cloudOn = true;
        auto screen = makeScreen(UnlockScreen::Mode::unlock);
        // Returns while the dialog is still open, so the test can go on to find it and work with
        // it.
        screen->openResetConfirmation();
        auto *dialog = screen->findChild<ResetDialog *>(u"resetDialog"_s);
        QVERIFY(dialog);
        QVERIFY(child<QLabel>(*dialog, u"resetWarning"_s)->text().contains(u"cloud"_s));
        auto *remove = child<QPushButton>(*dialog, u"permanentlyDelete"_s);
        QTest::keyClicks(child<QLineEdit>(*dialog, u"confirmWord"_s), u"delete"_s);
        QVERIFY(!remove->isEnabled());
        QTest::mouseClick(child<QPushButton>(*dialog, u"cancel"_s), Qt::LeftButton);
        // Cancelling leaves the vault in place: a completed reset would have ended in needsSetup.
        QCOMPARE(vault->status(), AppStatus::locked);
    }

    void noBiometricButtonWhenNotEnabled()
    {
        auto screen = makeScreen(UnlockScreen::Mode::unlock);
        // Uses findChild() because the button is meant to be absent, and child() would end the
        // run.
        QVERIFY(!screen->findChild<QPushButton *>(u"biometricButton"_s));
        // Holds because tests run in the order of declaration and the one that enables biometrics
        // comes later.
        QCOMPARE(verifier.prompts, 0);
    }

    void biometricPromptOpensByItself()
    {
        QVERIFY(QCoro::waitFor(vault->unlockWithPassword(correct)).opened());
        // Enabling needs an open vault and a granted prompt, so the user agrees here and starts
        // cancelling afterwards.
        verifier.grant = true;
        QVERIFY(QCoro::waitFor(vault->enableBiometric(u"Unlock Zevrin"_s)));
        vault->lock();
        verifier.grant = false;
        // Enabling may itself have prompted, so counting starts afresh before the screen is built.
        verifier.prompts = 0;

        auto screen = makeScreen(UnlockScreen::Mode::unlock);
        QVERIFY(screen->findChild<QPushButton *>(u"biometricButton"_s));
        QTRY_COMPARE(verifier.prompts, 1);            // right after the screen is first shown
        QCOMPARE(vault->status(), AppStatus::locked); // a cancelled prompt shows nothing
        // After a cancelled automatic prompt the button must still lead to a new one.
        QTest::mouseClick(child<QPushButton>(*screen, u"biometricButton"_s), Qt::LeftButton);
        QTRY_COMPARE(verifier.prompts, 2);
        // The setting belongs to the shared vault, and the next screen would otherwise prompt as
        // well.
        QCoro::waitFor(vault->disableBiometric());
    }

    void speaksTheLanguageInForce()
    {
        auto screen = makeScreen(UnlockScreen::Mode::unlock);
        // Changed while the screen is already up, so existing widgets have to take over the new
        // texts without being rebuilt.
        l10n.setLanguage(u"ko"_s);
        QCOMPARE(child<QPushButton>(*screen, u"unlockButton"_s)->text(), u"잠금 해제"_s);
        QCOMPARE(child<QLabel>(*screen, u"title"_s)->text(), u"제브린"_s);
        l10n.setLanguage(u"en"_s);
    }

    // Destroys the vault first. Left to the destructor, the members would go in reverse order and
    // the throttle would disappear before the vault that was given it.
    void cleanupTestCase() { vault.reset(); }
};

// The screen is a real widget, so a QApplication is needed for the whole run.
QTEST_MAIN(TestUnlockScreen)
#include "test_unlock_screen.moc"
