/*
 * Runs FprintdUserVerifier against an imitation of fprintd reached over a real session bus. init()
 * exports a manager and a device object on a second, named connection; the tests set fields on
 * those objects to steer the replies, and cleanup() takes everything down again. The device logs
 * the calls that arrive, which lets the tests check that a claimed reader is stopped and released
 * whatever the result. Where the imitation cannot be started the tests are skipped, except the one
 * that builds the verifier with its default arguments.
 */
#include "platform/linux/fprintd_user_verifier.h"
#include "support/wait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTest>
#include <QTimer>

#include <QCoroTask>

#include <utility>

using namespace zevrin;
using platform::FprintdUserVerifier;
using testing::wait;
using namespace std::chrono_literals;

namespace {

const QString kService = QStringLiteral("net.reactivated.Fprint");
const QString kDevicePath = QStringLiteral("/net/reactivated/Fprint/Device/0");

// A stand-in for fprintd with one reader, served on its own connection to the session bus so
// the verifier talks to it through the bus daemon exactly as it would to the real service.
class FakeDevice : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Device")
public:
    explicit FakeDevice(QDBusConnection bus) : m_bus(std::move(bus)) {}

    QStringList enrolled{QStringLiteral("right-index-finger")};
    // Sent in list order. An empty script sends no signal at all, which is how
    // silentReaderTimesOutAndReleases() gets its silent reader.
    QList<std::pair<QString, bool>> script; // statuses sent after VerifyStart
    bool claimFails = false;
    QStringList calls;

public Q_SLOTS:
    QStringList ListEnrolledFingers(const QString &)
    {
        calls << QStringLiteral("ListEnrolledFingers");
        // An empty list is reported as an error, not as an empty reply. After sendErrorReply() Qt
        // D-Bus ignores the slot's return value, so the return below only satisfies the signature.
        if (enrolled.isEmpty())
            sendErrorReply(QStringLiteral("net.reactivated.Fprint.Error.NoEnrolledPrints"), QStringLiteral("none"));
        return enrolled;
    }
    void Claim(const QString &)
    {
        // Logged before the failure check, so a refused claim shows up in the log as well.
        calls << QStringLiteral("Claim");
        if (claimFails)
            sendErrorReply(QStringLiteral("net.reactivated.Fprint.Error.AlreadyInUse"), QStringLiteral("busy"));
    }
    void VerifyStart(const QString &finger)
    {
        calls << QStringLiteral("VerifyStart ") + finger;
        // After the reply, like the reader that reports as the finger is scanned.
        QTimer::singleShot(0, this, [this] {
            for (const auto &[result, done] : std::as_const(script)) {
                QDBusMessage signal = QDBusMessage::createSignal(
                    kDevicePath, QStringLiteral("net.reactivated.Fprint.Device"), QStringLiteral("VerifyStatus"));
                signal << result << done;
                // Leaves through the connection that owns kService, so the bus marks the signal
                // with the sender that a listener filtering on that service expects.
                m_bus.send(signal);
            }
        });
    }
    void VerifyStop() { calls << QStringLiteral("VerifyStop"); }
    void Release() { calls << QStringLiteral("Release"); }

private:
    QDBusConnection m_bus;
};

// Hands out the path of the single device, or an error when hasDevice is false. The class info
// gives the D-Bus interface name under which the exported slots can be called; without it Qt would
// derive a name from the C++ class.
class FakeManager : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Manager")
public:
    bool hasDevice = true;

public Q_SLOTS:
    QDBusObjectPath GetDefaultDevice()
    {
        if (!hasDevice)
            sendErrorReply(QStringLiteral("net.reactivated.Fprint.Error.NoSuchDevice"), QStringLiteral("no reader"));
        return QDBusObjectPath(kDevicePath);
    }
};

} // namespace

// The fakes live in the test's own thread, so their slots run only while its event loop does. A
// blocking D-Bus call made from this thread would wait for a reply that the same thread has to
// produce.
class TestFprintdUserVerifier : public QObject
{
    Q_OBJECT

    std::optional<QDBusConnection> m_serviceBus;
    // registerObject() takes no ownership, so these two pointers keep the exported objects alive
    // until cleanup() has unregistered them.
    std::unique_ptr<FakeManager> m_manager;
    std::unique_ptr<FakeDevice> m_device;

    // False means that the bus is out of reach or that a path or the service name could not be
    // registered. The name comes last, so that whoever sees it on the bus also finds both objects.
    bool startFake()
    {
        m_serviceBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-fprintd"));
        if (!m_serviceBus->isConnected())
            return false;
        m_manager = std::make_unique<FakeManager>();
        m_device = std::make_unique<FakeDevice>(*m_serviceBus);
        return m_serviceBus->registerObject(QStringLiteral("/net/reactivated/Fprint/Manager"), m_manager.get(),
                                            QDBusConnection::ExportAllSlots) &&
               m_serviceBus->registerObject(kDevicePath, m_device.get(), QDBusConnection::ExportAllSlots) &&
               m_serviceBus->registerService(kService);
    }

    static FprintdUserVerifier verifierOnSessionBus(std::chrono::milliseconds timeout = 5s)
    {
        return FprintdUserVerifier(QDBusConnection::sessionBus(), timeout);
    }

private Q_SLOTS:
    // This machine has no fprintd (and no system bus): the real backend says so without raising.
    void notAvailableWithoutFprintd()
    {
        FprintdUserVerifier verifier;
        QVERIFY(!wait(verifier.isAvailable()));
        QVERIFY(!wait(verifier.verify(QStringLiteral("Unlock"))));
    }

    // Runs before each data row as well as each plain test, so every row gets new fakes and an
    // empty call log. The exemption compares the function name as text: renaming that test means
    // changing the string too.
    void init()
    {
        // Every other test talks to the stand-in on the session bus.
        if (qstrcmp(QTest::currentTestFunction(), "notAvailableWithoutFprintd") == 0)
            return;
        // A skip raised in init() keeps the test function from running, so no test uses m_manager
        // or m_device while they are null.
        if (!startFake())
            QSKIP("needs a D-Bus session bus (scripts/with-test-session.sh)");
    }

    void cleanup()
    {
        // Empty after the test that init() exempts, as startFake() never ran for it.
        if (m_serviceBus) {
            m_serviceBus->unregisterService(kService);
            m_serviceBus->unregisterObject(kDevicePath);
            m_serviceBus->unregisterObject(QStringLiteral("/net/reactivated/Fprint/Manager"));
            // Frees the connection name. Otherwise connectToBus() in the next init() would return
            // the old connection under that name instead of opening a new one.
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-fprintd"));
            m_serviceBus.reset();
        }
        m_device.reset();
        m_manager.reset();
    }

    void availability_data()
    {
        QTest::addColumn<bool>("hasDevice");
        QTest::addColumn<QStringList>("enrolled");
        QTest::addColumn<bool>("expected");
        QTest::newRow("enrolled finger") << true << QStringList{QStringLiteral("left-thumb")} << true;
        QTest::newRow("nothing enrolled") << true << QStringList{} << false;
        // A finger is listed here although there is no reader, so the expected false can come only
        // from the missing device.
        QTest::newRow("no reader") << false << QStringList{QStringLiteral("left-thumb")} << false;
    }
    void availability()
    {
        QFETCH(bool, hasDevice);
        QFETCH(QStringList, enrolled);
        QFETCH(bool, expected);
        m_manager->hasDevice = hasDevice;
        m_device->enrolled = enrolled;
        auto verifier = verifierOnSessionBus();
        QCOMPARE(wait(verifier.isAvailable()), expected);
    }

    void verification_data()
    {
        using Script = QList<std::pair<QString, bool>>;
        QTest::addColumn<Script>("script");
        QTest::addColumn<bool>("expected");
        QTest::newRow("match") << Script{{QStringLiteral("verify-match"), true}} << true;
        QTest::newRow("no match") << Script{{QStringLiteral("verify-no-match"), true}} << false;
        // The flag sent with each status tells whether the scan is over. The two statuses with
        // false must leave verify() waiting, and only the third, with true, settles the result.
        QTest::newRow("retry then match") << Script{{QStringLiteral("verify-retry-scan"), false},
                                                    {QStringLiteral("verify-swipe-too-short"), false},
                                                    {QStringLiteral("verify-match"), true}}
                                          << true;
        QTest::newRow("disconnected") << Script{{QStringLiteral("verify-disconnected"), true}} << false;
    }
    void verification()
    {
        using Script = QList<std::pair<QString, bool>>;
        QFETCH(Script, script);
        QFETCH(bool, expected);
        m_device->script = script;
        auto verifier = verifierOnSessionBus();
        QCOMPARE(wait(verifier.verify(QStringLiteral("Unlock"))), expected);
        // The same four calls are expected whether the finger matched or not. As the log is read
        // right after verify() finishes, VerifyStop and Release must have reached the device by
        // then.
        QCOMPARE(m_device->calls, (QStringList{QStringLiteral("Claim"), QStringLiteral("VerifyStart any"),
                                               QStringLiteral("VerifyStop"), QStringLiteral("Release")}));
    }

    void silentReaderTimesOutAndReleases()
    {
        // The script is empty, so only the 200 ms limit can end this wait.
        auto verifier = verifierOnSessionBus(200ms);
        QVERIFY(!wait(verifier.verify(QStringLiteral("Unlock"))));
        QCOMPARE(m_device->calls.constLast(), QStringLiteral("Release"));
        QVERIFY(m_device->calls.contains(QStringLiteral("VerifyStop")));
    }

    void readerInUseIsNotVerified()
    {
        m_device->claimFails = true;
        // A match is scripted on purpose: a verifier that ignored the refused claim and started
        // anyway would be told of a match and return true.
        m_device->script = {{QStringLiteral("verify-match"), true}};
        auto verifier = verifierOnSessionBus();
        QVERIFY(!wait(verifier.verify(QStringLiteral("Unlock"))));
        // Release must be absent too, as the reader was never claimed.
        QCOMPARE(m_device->calls, QStringList{QStringLiteral("Claim")});
    }
};

QTEST_GUILESS_MAIN(TestFprintdUserVerifier)
#include "test_fprintd_user_verifier.moc"
