#pragma once

#include "core/storage/app_paths.h"
#include "platform/user_verifier.h"
#include "state/controller_hooks.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <QCoroTask>

#include <stdexcept>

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
    }
    ~TemporaryHome()
    {
        qputenv("XDG_DATA_HOME", m_oldData);
        qputenv("HOME", m_oldHome);
        AppPaths::resetForTests();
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

class RecordingReminders final : public ReminderHooks
{
public:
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
        if (failSync)
            throw std::runtime_error("the lunar date does not exist");
        co_return;
    }
    int inits = 0;
    bool failInit = false;
    bool failSync = false;
    QList<QList<PasswordEntry>> syncs;
};

} // namespace zevrin::testing
