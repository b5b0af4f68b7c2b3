#pragma once

#include "ports/secure_store.h"

#include <QHash>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace zevrin::testing {

// An in-memory SecureStore for unit tests of the code around the store. Each kind of operation
// can be made to fail with SecureStoreError, to check that callers pass the store's failure on
// instead of treating it as "no entry".
class FakeSecureStore final : public SecureStore
{
public:
    struct Failures
    {
        bool read = false; // read() and contains()
        bool write = false;
        bool remove = false; // remove() and removeAll()
    };

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        failIf(failures.read, "read");
        ++reads;
        const auto it = entries.constFind(key);
        if (it == entries.cend())
            co_return std::nullopt;
        co_return *it;
    }

    QCoro::Task<void> write(QString key, QString value) override
    {
        failIf(failures.write, "write");
        ++writes;
        entries.insert(key, value);
        co_return;
    }

    QCoro::Task<void> remove(QString key) override
    {
        failIf(failures.remove, "remove");
        ++removes;
        entries.remove(key);
        co_return;
    }

    QCoro::Task<bool> contains(QString key) override
    {
        failIf(failures.read, "contains");
        ++reads;
        co_return entries.contains(key);
    }

    QCoro::Task<void> removeAll() override
    {
        failIf(failures.remove, "removeAll");
        ++removes;
        entries.clear();
        co_return;
    }

    // Direct access for arranging and checking a test's state.
    QHash<QString, QString> entries;
    Failures failures;
    int reads = 0;
    int writes = 0;
    int removes = 0;

private:
    static void failIf(bool fail, const char *operation)
    {
        if (fail)
            throw SecureStoreError(std::string("secure store unavailable during ") + operation);
    }
};

} // namespace zevrin::testing
