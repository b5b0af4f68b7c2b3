#pragma once

#include "core/storage/app_paths.h"
#include "core/storage/temp_files.h"
#include "ports/user_verifier.h"
#include "state/controller_hooks.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <QCoroTask>

#include <coroutine>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zevrin::testing {

// Points the data folder (and the documents folder) of this process at a fresh temporary
// folder, so every test case starts without a vault.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        m_oldData = qgetenv("XDG_DATA_HOME");
        m_oldHome = qgetenv("HOME");
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("HOME", m_dir.path().toUtf8());
        AppPaths::resetForTests();
        // Tests run side by side in one runtime folder, and every lock wipes the temporary copies:
        // each home keeps its own, so one test's lock never removes another's backup in progress.
        TempFiles::setParentOverride(m_dir.filePath(QStringLiteral("runtime")));
    }
    ~TemporaryHome()
    {
        qputenv("XDG_DATA_HOME", m_oldData);
        qputenv("HOME", m_oldHome);
        AppPaths::resetForTests();
        TempFiles::setParentOverride({});
    }
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

    [[nodiscard]] QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldData;
    QByteArray m_oldHome;
};

class FakeUserVerifier final : public UserVerifier
{
public:
    QCoro::Task<bool> isAvailable() override { co_return available; }
    QCoro::Task<bool> verify(QString reason) override
    {
        reasons << reason;
        co_return verifies;
    }
    bool available = true;
    bool verifies = true;
    QStringList reasons;
};

class RecordingCloud final : public CloudBackupHooks
{
public:
    void setBackupBuilder(BackupBuilder b) override { builder = std::move(b); }
    void detachBackupBuilder() override
    {
        builder = nullptr;
        ++detaches;
    }
    void onDataChanged() override { ++dataChanges; }
    QCoro::Task<void> uploadNow() override
    {
        ++uploads;
        co_return;
    }
    BackupBuilder builder;
    int detaches = 0;
    int dataChanges = 0;
    int uploads = 0;
};

class RecordingAutoBackup final : public AutoBackupHooks
{
public:
    void setBackupBuilder(BackupBuilder b) override { builder = std::move(b); }
    void detachBackupBuilder() override
    {
        builder = nullptr;
        ++detaches;
    }
    QCoro::Task<void> maybeRunAfterUnlock() override
    {
        ++checks;
        co_return;
    }
    void reset() override
    {
        builder = nullptr;
        ++resets;
    }
    BackupBuilder builder;
    int detaches = 0;
    int checks = 0;
    int resets = 0;
};

// Holds the coroutines that await it until release(): a test decides exactly when a step that
// waits on the outside world may go on.
class Gate
{
public:
    bool closed = false;
    [[nodiscard]] bool holding() const { return !m_waiters.empty(); }
    void release()
    {
        closed = false;
        const auto waiters = std::exchange(m_waiters, {});
        for (const auto waiter : waiters)
            waiter.resume();
    }
    auto operator co_await()
    {
        struct Awaiter
        {
            Gate &gate;
            [[nodiscard]] bool await_ready() const noexcept { return !gate.closed; }
            void await_suspend(std::coroutine_handle<> waiter) { gate.m_waiters.push_back(waiter); }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

private:
    std::vector<std::coroutine_handle<>> m_waiters;
};

class RecordingReminders final : public ReminderHooks
{
public:
    Gate gate; // close it to hold every sync until release()
    QCoro::Task<void> init() override
    {
        ++inits;
        if (failInit)
            throw std::runtime_error("no notification facility");
        co_return;
    }
    QCoro::Task<void> syncAll(QList<PasswordEntry> memos) override
    {
        syncs << memos;
        co_await gate;
        if (failSync)
            throw std::runtime_error("the lunar date does not exist");
        co_return;
    }
    void forgetScheduled() override { ++forgets; }
    int inits = 0;
    int forgets = 0;
    bool failInit = false;
    bool failSync = false;
    QList<QList<PasswordEntry>> syncs;
};

} // namespace zevrin::testing
