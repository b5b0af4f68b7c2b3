/*
 * Checks that BiometricService hands on a verifier's yes or no unchanged and turns an exception
 * from it into false. A scripted verifier plays the platform side, and both tests run over one
 * shared table of outcomes, building a new verifier and service for each row.
 */
#include "core/crypto/biometric_service.h"
#include "ports/user_verifier.h"
#include "support/wait.h"

#include <QTest>

#include <QCoroTask>

#include <stdexcept>

using namespace zevrin;
using testing::wait;

namespace {

enum class Outcome
{
    Yes,
    No,
    Throws
};

class ScriptedVerifier final : public UserVerifier
{
public:
    Outcome available = Outcome::Yes;
    Outcome verified = Outcome::Yes;
    QString lastReason;

    QCoro::Task<bool> isAvailable() override { co_return answer(available); }
    QCoro::Task<bool> verify(QString reason) override
    {
        // Stored before answer() can throw, because authenticate() compares the reason in the
        // throwing row too.
        lastReason = reason;
        co_return answer(verified);
    }

private:
    // Called from inside the coroutine bodies, so the exception is kept in the task and rethrown
    // where the task is awaited, not at the call.
    static bool answer(Outcome outcome)
    {
        if (outcome == Outcome::Throws)
            throw std::runtime_error("verification service went away");
        return outcome == Outcome::Yes;
    }
};

} // namespace

// Makes Outcome known to Qt's meta-type system, through which test data columns store their
// values. The macro specializes a Qt template, so it must stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Outcome)

class TestBiometricService : public QObject
{
    Q_OBJECT

    static void addOutcomeRows()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("expected");
        QTest::newRow("yes") << Outcome::Yes << true;
        QTest::newRow("no") << Outcome::No << false;
        QTest::newRow("error becomes false") << Outcome::Throws << false;
    }

private Q_SLOTS:
    void isAvailable_data() { addOutcomeRows(); }
    void isAvailable()
    {
        QFETCH(Outcome, outcome);
        QFETCH(bool, expected);
        ScriptedVerifier verifier;
        verifier.available = outcome;
        BiometricService service(verifier);
        QCOMPARE(wait(service.isAvailable()), expected);
    }

    void authenticate_data() { addOutcomeRows(); }
    void authenticate()
    {
        QFETCH(Outcome, outcome);
        QFETCH(bool, expected);
        ScriptedVerifier verifier;
        verifier.verified = outcome;
        BiometricService service(verifier);
        QCOMPARE(wait(service.authenticate(QStringLiteral("Unlock the vault"))), expected);
        QCOMPARE(verifier.lastReason, QStringLiteral("Unlock the vault"));
    }
};

QTEST_GUILESS_MAIN(TestBiometricService)
#include "test_biometric_service.moc"
