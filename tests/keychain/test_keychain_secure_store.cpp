/*
 * Exercises KeychainSecureStore against the keyring of the running D-Bus session. The store's
 * operations are asynchronous, and each is passed through wait() so that it has finished before
 * the next step relies on it. freshService() makes a random service name and records it in
 * m_services; after each test function or data row, cleanup() empties the recorded services.
 * Without a session bus, initTestCase() skips the run.
 */
#include "platform/linux/keychain_secure_store.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QTest>
#include <QUuid>

#include <QCoroTask>

using namespace zevrin;
using platform::KeychainSecureStore;
using testing::wait;

// Each test function works under a service name of its own, so parallel test runs sharing one
// keyring never see each other's entries.
class TestKeychainSecureStore : public QObject
{
    Q_OBJECT

    QString freshService()
    {
        // The name is recorded before any store uses it, so cleanup() finds it even when a test
        // fails half-way. A store opened under a name made elsewhere would leave its entries in
        // the keyring.
        m_services.append(QStringLiteral("zevrin-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        return m_services.constLast();
    }

    // Holds just the names handed out since the last cleanup().
    QStringList m_services;

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips all the test functions. A variable that is set but empty
        // counts as no session.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("needs the private D-Bus session of scripts/with-test-session.sh");
    }

    // The keyring outlives the test run; leave nothing behind in it.
    void cleanup()
    {
        // New store objects do the removal, so it does not matter that the test's own are already
        // gone. as_const keeps the loop from detaching the list.
        for (const QString &service : std::as_const(m_services))
            wait(KeychainSecureStore(service).removeAll());
        m_services.clear();
    }

    void writeReadOverwrite_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("ascii") << QStringLiteral("correct horse") << QStringLiteral("battery staple");
        // The second value ends in a no-break space and a zero-width space, so trimming or
        // normalising the text would show up as a mismatch.
        QTest::newRow("unicode") << QStringLiteral("비밀번호 パスワード mật khẩu 🔑")
                                 << QStringLiteral("Ünïcödé\u00a0\u200b");
        QTest::newRow("base64 key") << QStringLiteral("q83vASNFZ4mrze8BI0VniavN7wEjRWeJq83vASNFZ4k=")
                                    << QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=");
        // A short value follows 4000 characters, so an overwrite that left part of the old value
        // would be noticed.
        QTest::newRow("long json") << QString(4000, QLatin1Char('x')) << QStringLiteral("{\"a\":1}");
    }
    void writeReadOverwrite()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        KeychainSecureStore store(freshService());
        const QString key = QStringLiteral("zevrin_dek");

        wait(store.write(key, first));
        QCOMPARE(wait(store.read(key)), std::optional<QString>(first));
        QVERIFY(wait(store.contains(key)));

        // Writing to an existing key must replace its value, with no removal first.
        wait(store.write(key, second));
        QCOMPARE(wait(store.read(key)), std::optional<QString>(second));

        wait(store.remove(key));
        QVERIFY(!wait(store.contains(key)));
    }

    void missingKeyReadsAsNone()
    {
        KeychainSecureStore store(freshService());
        // An absent key reads as an empty optional rather than as an empty string, so callers can
        // tell the two apart.
        QCOMPARE(wait(store.read(QStringLiteral("never_written"))), std::optional<QString>());
        QVERIFY(!wait(store.contains(QStringLiteral("never_written"))));
        // Removing an absent entry is not an error.
        wait(store.remove(QStringLiteral("never_written")));
    }

    void emptyValueIsStillAnEntry()
    {
        KeychainSecureStore store(freshService());
        // A null QString is written. Only the entry's existence is checked, not what a read
        // returns for it.
        wait(store.write(QStringLiteral("auto_backup_passphrase"), QString()));
        QVERIFY(wait(store.contains(QStringLiteral("auto_backup_passphrase"))));
    }

    void removeLeavesOtherEntries()
    {
        KeychainSecureStore store(freshService());
        wait(store.write(QStringLiteral("zevrin_dek"), QStringLiteral("a")));
        wait(store.write(QStringLiteral("cloud_backup_passphrase"), QStringLiteral("b")));
        wait(store.remove(QStringLiteral("zevrin_dek")));
        QVERIFY(!wait(store.contains(QStringLiteral("zevrin_dek"))));
        QCOMPARE(wait(store.read(QStringLiteral("cloud_backup_passphrase"))),
                 std::optional<QString>(QStringLiteral("b")));
    }

    void servicesAreSeparate()
    {
        KeychainSecureStore a(freshService());
        KeychainSecureStore b(freshService());
        // Both stores use the same key, so only the service name can keep the entries apart.
        wait(a.write(QStringLiteral("zevrin_dek"), QStringLiteral("a")));
        QVERIFY(!wait(b.contains(QStringLiteral("zevrin_dek"))));
    }

    void removeAllRemovesEveryKnownEntry()
    {
        const QString service = freshService();
        KeychainSecureStore store(service);
        // The loops below follow the store's own list, so a key added there is covered
        // automatically. The five checks catch a key dropped from it, which the loops alone would
        // miss.
        const QStringList keys = KeychainSecureStore::knownKeys();
        QVERIFY(keys.contains(QStringLiteral("zevrin_dek")));
        QVERIFY(keys.contains(QStringLiteral("zevrin_pattern")));
        QVERIFY(keys.contains(QStringLiteral("auto_backup_passphrase")));
        QVERIFY(keys.contains(QStringLiteral("cloud_backup_passphrase")));
        QVERIFY(keys.contains(QStringLiteral("gdrive_desktop_credentials")));
        for (const QString &key : keys)
            wait(store.write(key, QStringLiteral("value of ") + key));

        // Another service's entries are not touched.
        KeychainSecureStore other(freshService());
        wait(other.write(QStringLiteral("zevrin_dek"), QStringLiteral("kept")));

        wait(store.removeAll());
        // QVERIFY2 prints the key, since the loop would otherwise not show which entry survived.
        for (const QString &key : keys)
            QVERIFY2(!wait(store.contains(key)), qPrintable(key));
        QCOMPARE(wait(other.read(QStringLiteral("zevrin_dek"))), std::optional<QString>(QStringLiteral("kept")));

        // With nothing stored it still completes.
        wait(store.removeAll());
    }

    void entriesOutliveTheStoreObject()
    {
        const QString service = freshService();
        // This store is a temporary, destroyed at the end of the statement once wait() has
        // returned. The second object therefore cannot get the value from the first one's memory.
        wait(KeychainSecureStore(service).write(QStringLiteral("gdrive_desktop_credentials"),
                                                QStringLiteral("{\"refresh\":\"r\"}")));
        KeychainSecureStore again(service);
        QCOMPARE(wait(again.read(QStringLiteral("gdrive_desktop_credentials"))),
                 std::optional<QString>(QStringLiteral("{\"refresh\":\"r\"}")));
    }
};

// A QCoreApplication supplies the event loop without needing a display.
QTEST_GUILESS_MAIN(TestKeychainSecureStore)
#include "test_keychain_secure_store.moc"
