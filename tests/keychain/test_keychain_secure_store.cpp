#include "platform/linux/keychain_secure_store.h"

#include <QCoreApplication>
#include <QTest>
#include <QUuid>

#include <QCoroTask>

using namespace zevrin;
using platform::KeychainSecureStore;

// Each test function works under a service name of its own, so parallel test runs sharing one
// keyring never see each other's entries.
class TestKeychainSecureStore : public QObject
{
    Q_OBJECT

    QString freshService()
    {
        m_services.append(QStringLiteral("zevrin-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        return m_services.constLast();
    }

    QStringList m_services;

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("needs the private D-Bus session of scripts/with-test-session.sh");
    }

    // The keyring outlives the test run; leave nothing behind in it.
    void cleanup()
    {
        for (const QString &service : std::as_const(m_services))
            QCoro::waitFor(KeychainSecureStore(service).removeAll());
        m_services.clear();
    }

    void writeReadOverwrite_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("ascii") << QStringLiteral("correct horse") << QStringLiteral("battery staple");
        QTest::newRow("unicode") << QStringLiteral("비밀번호 パスワード mật khẩu 🔑")
                                 << QStringLiteral("Ünïcödé\u00a0\u200b");
        QTest::newRow("base64 key") << QStringLiteral("q83vASNFZ4mrze8BI0VniavN7wEjRWeJq83vASNFZ4k=")
                                    << QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=");
        QTest::newRow("long json") << QString(4000, QLatin1Char('x')) << QStringLiteral("{\"a\":1}");
    }
    void writeReadOverwrite()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        KeychainSecureStore store(freshService());
        const QString key = QStringLiteral("zevrin_dek");

        QCoro::waitFor(store.write(key, first));
        QCOMPARE(QCoro::waitFor(store.read(key)), std::optional<QString>(first));
        QVERIFY(QCoro::waitFor(store.contains(key)));

        QCoro::waitFor(store.write(key, second));
        QCOMPARE(QCoro::waitFor(store.read(key)), std::optional<QString>(second));

        QCoro::waitFor(store.remove(key));
        QVERIFY(!QCoro::waitFor(store.contains(key)));
    }

    void missingKeyReadsAsNone()
    {
        KeychainSecureStore store(freshService());
        QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("never_written"))), std::optional<QString>());
        QVERIFY(!QCoro::waitFor(store.contains(QStringLiteral("never_written"))));
        // Removing an absent entry is not an error.
        QCoro::waitFor(store.remove(QStringLiteral("never_written")));
    }

    void emptyValueIsStillAnEntry()
    {
        KeychainSecureStore store(freshService());
        QCoro::waitFor(store.write(QStringLiteral("auto_backup_passphrase"), QString()));
        QVERIFY(QCoro::waitFor(store.contains(QStringLiteral("auto_backup_passphrase"))));
    }

    void removeLeavesOtherEntries()
    {
        KeychainSecureStore store(freshService());
        QCoro::waitFor(store.write(QStringLiteral("zevrin_dek"), QStringLiteral("a")));
        QCoro::waitFor(store.write(QStringLiteral("cloud_backup_passphrase"), QStringLiteral("b")));
        QCoro::waitFor(store.remove(QStringLiteral("zevrin_dek")));
        QVERIFY(!QCoro::waitFor(store.contains(QStringLiteral("zevrin_dek"))));
        QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("cloud_backup_passphrase"))),
                 std::optional<QString>(QStringLiteral("b")));
    }

    void servicesAreSeparate()
    {
        KeychainSecureStore a(freshService());
        KeychainSecureStore b(freshService());
        QCoro::waitFor(a.write(QStringLiteral("zevrin_dek"), QStringLiteral("a")));
        QVERIFY(!QCoro::waitFor(b.contains(QStringLiteral("zevrin_dek"))));
    }

    void removeAllRemovesEveryKnownEntry()
    {
        const QString service = freshService();
        KeychainSecureStore store(service);
        const QStringList keys = KeychainSecureStore::knownKeys();
        QVERIFY(keys.contains(QStringLiteral("zevrin_dek")));
        QVERIFY(keys.contains(QStringLiteral("zevrin_pattern")));
        QVERIFY(keys.contains(QStringLiteral("auto_backup_passphrase")));
        QVERIFY(keys.contains(QStringLiteral("cloud_backup_passphrase")));
        QVERIFY(keys.contains(QStringLiteral("gdrive_desktop_credentials")));
        for (const QString &key : keys)
            QCoro::waitFor(store.write(key, QStringLiteral("value of ") + key));

        // Another service's entries are not touched.
        KeychainSecureStore other(freshService());
        QCoro::waitFor(other.write(QStringLiteral("zevrin_dek"), QStringLiteral("kept")));

        QCoro::waitFor(store.removeAll());
        for (const QString &key : keys)
            QVERIFY2(!QCoro::waitFor(store.contains(key)), qPrintable(key));
        QCOMPARE(QCoro::waitFor(other.read(QStringLiteral("zevrin_dek"))), std::optional<QString>(QStringLiteral("kept")));

        // With nothing stored it still completes.
        QCoro::waitFor(store.removeAll());
    }

    void entriesOutliveTheStoreObject()
    {
        const QString service = freshService();
        QCoro::waitFor(KeychainSecureStore(service).write(QStringLiteral("gdrive_desktop_credentials"),
                                                          QStringLiteral("{\"refresh\":\"r\"}")));
        KeychainSecureStore again(service);
        QCOMPARE(QCoro::waitFor(again.read(QStringLiteral("gdrive_desktop_credentials"))),
                 std::optional<QString>(QStringLiteral("{\"refresh\":\"r\"}")));
    }
};

QTEST_GUILESS_MAIN(TestKeychainSecureStore)
#include "test_keychain_secure_store.moc"
