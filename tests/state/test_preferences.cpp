/*
 * Checks how settings and the chosen language pass between their controllers and a key-value
 * store. Most tests fill a fake store, load a controller and compare getters, or call setters and
 * read the store back, often through a second controller that plays the next start of the program.
 * The lunar calendar kind also sets state shared by the whole process, so the tests that change it
 * put it back to chinese. The last two use the real settings file to check value types and its
 * location.
 */
#include "core/util/lunar_util.h"
#include "ports/qsettings_preferences_store.h"
#include "state/locale_controller.h"
#include "state/prefs_controller.h"
#include "support/fake_preferences_store.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zevrin;
using zevrin::testing::FakePreferencesStore;

// Test table columns keep their values in a QVariant, which needs these types declared as
// metatypes, at global scope and before their first use.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(LunarCalendarKind)

class TestPreferences : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyStoreGivesTheDefaults()
    {
        FakePreferencesStore store;
        PrefsController prefs(store);
        QSignalSpy changed(&prefs, &PrefsController::changed);
        prefs.load();
        // Loading announces itself once even when the store holds nothing.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(prefs.hideGuide(), false);
        QCOMPARE(prefs.autoLockMinutes(), 5);
        QCOMPARE(prefs.memoSort(), EntrySort::updatedDesc);
        QCOMPARE(prefs.memoGrid(), false);
        QCOMPARE(prefs.archiveSort(), EntrySort::updatedDesc);
        // The two grid settings start out differently: off for memos, on for the archive.
        QCOMPARE(prefs.archiveGrid(), true);
        QCOMPARE(prefs.lunarCalendar(), true);
        QCOMPARE(prefs.pasquetAutoStart(), false);
    }

    void storedSortPosition_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<EntrySort>("expected");
        // The stored number is the position of the sort order, so reordering the enum would change
        // the meaning of settings already saved.
        QTest::newRow("0") << qint64(0) << EntrySort::updatedDesc;
        QTest::newRow("1") << qint64(1) << EntrySort::updatedAsc;
        QTest::newRow("2") << qint64(2) << EntrySort::titleAsc;
        QTest::newRow("3") << qint64(3) << EntrySort::titleDesc;
        // Positions outside 0 to 3 fall back to the default order instead of being cast to an
        // invalid enum value.
        QTest::newRow("7 is out of range") << qint64(7) << EntrySort::updatedDesc;
        QTest::newRow("-1 is out of range") << qint64(-1) << EntrySort::updatedDesc;
        // This is 4294967297, whose low 32 bits are 1. Narrowing to int before the range check
        // would turn it into updatedAsc; the full value has to be checked.
        QTest::newRow("huge") << qint64(1) + (qint64(1) << 32) << EntrySort::updatedDesc;
    }
    void storedSortPosition()
    {
        QFETCH(qint64, stored);
        QFETCH(EntrySort, expected);
        FakePreferencesStore store;
        // The same number goes under both keys, because both settings must follow the same rule.
        store.setInt(PrefsController::kMemoSort, stored);
        store.setInt(PrefsController::kArchiveSort, stored);
        PrefsController prefs(store);
        prefs.load();
        QCOMPARE(prefs.memoSort(), expected);
        QCOMPARE(prefs.archiveSort(), expected);
    }

    void settersAnnounceThenWriteWithTheirTypes()
    {
        FakePreferencesStore store;
        PrefsController prefs(store);
        QSignalSpy changed(&prefs, &PrefsController::changed);
        // Every value below differs from its default, so a setter that did nothing would show up
        // in the checks.
        prefs.setHideGuide(true);
        prefs.setAutoLockMinutes(-1);
        prefs.setMemoSort(EntrySort::titleDesc);
        prefs.setMemoGrid(true);
        prefs.setArchiveSort(EntrySort::updatedAsc);
        prefs.setArchiveGrid(false);
        prefs.setLunarCalendar(false);
        prefs.setPasquetAutoStart(true);
        // One announcement for each of the eight setter calls.
        QCOMPARE(changed.count(), 8);
        QCOMPARE(store.getBool(PrefsController::kHideGuide), true);
        // A negative number of minutes is kept as it is, neither clamped nor replaced by the
        // default of 5.
        QCOMPARE(store.getInt(PrefsController::kAutoLockMinutes), qint64(-1));
        // titleDesc is written as its position, 3, matching the table above.
        QCOMPARE(store.getInt(PrefsController::kMemoSort), qint64(3));
        QCOMPARE(store.getBool(PrefsController::kMemoGrid), true);
        QCOMPARE(store.getInt(PrefsController::kArchiveSort), qint64(1));
        QCOMPARE(store.getBool(PrefsController::kArchiveGrid), false);
        QCOMPARE(store.getBool(PrefsController::kLunarCalendar), false);
        QCOMPARE(store.getBool(PrefsController::kPasquetAutoStart), true);

        // A fresh controller over the same store proves that the values come from storage and not
        // from the first object's fields.
        PrefsController reread(store);
        reread.load();
        QCOMPARE(reread.autoLockMinutes(), -1);
        QCOMPARE(reread.memoSort(), EntrySort::titleDesc);
        QCOMPARE(reread.archiveGrid(), false);
    }

    void lunarCalendarKind_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<LunarCalendarKind>("expected");
        // An absent key and an unknown name both give the chinese calendar, so a damaged setting
        // cannot leave the program without one.
        QTest::newRow("absent") << std::optional<QString>() << LunarCalendarKind::chinese;
        QTest::newRow("chinese") << std::optional<QString>(QStringLiteral("chinese")) << LunarCalendarKind::chinese;
        QTest::newRow("korean") << std::optional<QString>(QStringLiteral("korean")) << LunarCalendarKind::korean;
        QTest::newRow("vietnamese") << std::optional<QString>(QStringLiteral("vietnamese"))
                                    << LunarCalendarKind::vietnamese;
        QTest::newRow("unknown") << std::optional<QString>(QStringLiteral("martian")) << LunarCalendarKind::chinese;
    }
    void lunarCalendarKind()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(LunarCalendarKind, expected);
        FakePreferencesStore store;
        // For the "absent" row the key is left out entirely, which is a different case from
        // storing an empty text.
        if (stored)
            store.setString(PrefsController::kLunarCalendarKind, *stored);
        PrefsController prefs(store);
        prefs.load();
        QCOMPARE(prefs.lunarCalendarKind(), expected);
        // Applied to every lunar conversion at once.
        QCOMPARE(LunarUtil::calendar(), expected);
        // The calendar belongs to the process, not to the controller, so it would otherwise carry
        // over into the next row or test.
        LunarUtil::setCalendar(LunarCalendarKind::chinese);
    }

    void choosingALunarCalendarAppliesStoresAndAnnouncesIt()
    {
        FakePreferencesStore store;
        PrefsController prefs(store);
        // Loading from the empty store also sets the shared calendar to chinese, which the first
        // date check relies on.
        prefs.load();
        QSignalSpy changed(&prefs, &PrefsController::changed);
        QSignalSpy kindChanged(&prefs, &PrefsController::lunarCalendarKindChanged);
        // Lunar New Year 2027: 6 February in China, 7 February in Korea.
        QCOMPARE(LunarUtil::lunarToSolar(1, 1, 2027), QDate(2027, 2, 6));
        // One call has three effects checked below: conversions change at once, the name is
        // stored, and both signals are sent once.
        prefs.setLunarCalendarKind(LunarCalendarKind::korean);
        QCOMPARE(LunarUtil::lunarToSolar(1, 1, 2027), QDate(2027, 2, 7));
        QCOMPARE(store.getString(PrefsController::kLunarCalendarKind), QStringLiteral("korean"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(kindChanged.count(), 1);

        prefs.setLunarCalendarKind(LunarCalendarKind::korean); // the same again moves nothing
        QCOMPARE(kindChanged.count(), 1);

        // Loading applies the stored korean kind to the shared calendar again, as a restart would.
        PrefsController reread(store);
        reread.load();
        QCOMPARE(reread.lunarCalendarKind(), LunarCalendarKind::korean);
        // Going back to the default writes its name rather than removing the key, and it also
        // restores the shared calendar for the tests that follow.
        prefs.setLunarCalendarKind(LunarCalendarKind::chinese);
        QCOMPARE(store.getString(PrefsController::kLunarCalendarKind), QStringLiteral("chinese"));
        QCOMPARE(LunarUtil::calendar(), LunarCalendarKind::chinese);
    }

    void aFailingStoreReachesTheSetterAfterTheValueChanged()
    {
        FakePreferencesStore store;
        store.failWrites = true;
        PrefsController prefs(store);
        QSignalSpy changed(&prefs, &PrefsController::changed);
        // The setter changes the field and sends the signal before it writes. When the write
        // throws, the caller gets the error, but the new value stays in memory and is not rolled
        // back; the two checks below hold it to that order.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, prefs.setMemoGrid(true));
        QCOMPARE(prefs.memoGrid(), true);
        QCOMPARE(changed.count(), 1);
    }

    void aFailingLoadKeepsTheStartingValues()
    {
        FakePreferencesStore store;
        // Differs from the default of 5, so the last check can tell a kept starting value from one
        // that was read.
        store.setInt(PrefsController::kAutoLockMinutes, 15);
        store.failReads = true;
        PrefsController prefs(store);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, prefs.load());
        QCOMPARE(prefs.autoLockMinutes(), 5);
    }

    void localeRoundTrip()
    {
        FakePreferencesStore store;
        LocaleController locale(store);
        locale.load();
        // No value means that the user has chosen no language, which is not the same as having
        // chosen English.
        QCOMPARE(locale.locale(), std::nullopt);

        locale.setLocale(QStringLiteral("ja"));
        QCOMPARE(store.getString(LocaleController::kLocaleKey), QStringLiteral("ja"));
        LocaleController next(store);
        next.load();
        QCOMPARE(next.locale(), QStringLiteral("ja"));

        QSignalSpy changed(&next, &LocaleController::changed);
        // Clearing the choice removes the key instead of storing an empty text, so the next start
        // finds nothing and has no chosen language either.
        next.setLocale(std::nullopt);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!store.values.contains(LocaleController::kLocaleKey));
        LocaleController afterRestart(store);
        afterRestart.load();
        QCOMPARE(afterRestart.locale(), std::nullopt);
    }

    void emptyStoredLocaleFollowsTheSystem()
    {
        FakePreferencesStore store;
        // The key exists but holds no text; that counts as no choice, just like a missing key.
        store.setString(LocaleController::kLocaleKey, QString());
        LocaleController locale(store);
        locale.load();
        QCOMPARE(locale.locale(), std::nullopt);
    }

    void resolveLanguage_data()
    {
        QTest::addColumn<std::optional<QString>>("chosen");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("expected");
        const std::optional<QString> none;
        // The user's choice is taken even though the system names another supported language.
        QTest::newRow("chosen wins") << std::optional<QString>(QStringLiteral("vi")) << QStringLiteral("ko_KR")
                                     << QStringLiteral("vi");
        QTest::newRow("no system language") << none << QString() << QStringLiteral("en");
        // Only the language part of the system name matters: the region is dropped, whether it
        // follows an underscore or a hyphen, and so is a charset such as ".UTF-8".
        QTest::newRow("korean with region") << none << QStringLiteral("ko_KR") << QStringLiteral("ko");
        QTest::newRow("korean bcp47") << none << QStringLiteral("ko-KR") << QStringLiteral("ko");
        QTest::newRow("posix with charset") << none << QStringLiteral("ja_JP.UTF-8") << QStringLiteral("ja");
        QTest::newRow("vietnamese") << none << QStringLiteral("vi") << QStringLiteral("vi");
        // A system language without a translation gives English, and so do the "C" locale and an
        // empty name.
        QTest::newRow("french") << none << QStringLiteral("fr_FR") << QStringLiteral("en");
        QTest::newRow("C locale") << none << QStringLiteral("C") << QStringLiteral("en");
        QTest::newRow("english us") << none << QStringLiteral("en_US") << QStringLiteral("en");
    }
    void resolveLanguage()
    {
        QFETCH(std::optional<QString>, chosen);
        QFETCH(QString, system);
        QFETCH(QString, expected);
        QCOMPARE(LocaleController::resolveLanguage(chosen, system), expected);
    }

    void settingsFileKeepsTypes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zevrin.conf"));
        {
            // This store is destroyed at the end of the block, so the checks below read through a
            // new object on the same path.
            QSettingsPreferencesStore store(path);
            store.setBool(QStringLiteral("b"), false);
            // Too large for 32 bits, so the value would come back changed if it were cut to an int
            // on the way.
            store.setInt(QStringLiteral("i"), 1'700'000'000'000);
            // A text that looks like a boolean. The file has to keep the type along with the
            // value, or this could come back as a bool.
            store.setString(QStringLiteral("s"), QStringLiteral("true"));
            store.setString(QStringLiteral("gone"), QStringLiteral("x"));
            store.remove(QStringLiteral("gone"));
        }
        QSettingsPreferencesStore store(path);
        QCOMPARE(store.getBool(QStringLiteral("b")), false);
        QCOMPARE(store.getInt(QStringLiteral("i")), qint64(1'700'000'000'000));
        QCOMPARE(store.getString(QStringLiteral("s")), QStringLiteral("true"));
        // A value of another type reads as absent, never as a converted value.
        QCOMPARE(store.getBool(QStringLiteral("s")), std::nullopt);
        // Not even false to 0 is converted: asking with the wrong type gives no value, and a
        // caller then falls back to its default.
        QCOMPARE(store.getInt(QStringLiteral("b")), std::nullopt);
        QCOMPARE(store.getString(QStringLiteral("i")), std::nullopt);
        QCOMPARE(store.getString(QStringLiteral("gone")), std::nullopt);

        store.clear();
        QCOMPARE(store.getBool(QStringLiteral("b")), std::nullopt);
    }

    void defaultSettingsFileIsPerUser()
    {
        // HOME and XDG_CONFIG_HOME point into this test's own folder.
        QSettingsPreferencesStore store;
        // Written through one store object and read by a controller over the same one, with the
        // path left for the store to choose.
        store.setBool(PrefsController::kMemoGrid, true);
        PrefsController prefs(store);
        prefs.load();
        QCOMPARE(prefs.memoGrid(), true);
        const QString expected = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/zevrin/zevrin.conf");
        // The file must be there while the store is still alive, so the write cannot wait for the
        // destructor. On failure the message shows the expected path.
        QVERIFY2(QFile::exists(expected), qPrintable(expected));
        // Leaves the shared per-user file empty, so a later run does not start with this value.
        store.clear();
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
