#pragma once

#include "ports/pdf_renderer.h"
#include "ports/secure_store.h"
#include "ports/user_verifier.h"

namespace zevrin {

// Stand-ins for platform services that have no backend on this system yet. Each says plainly
// that it cannot do its job; none pretends to succeed.

class NullUserVerifier final : public UserVerifier
{
public:
    QCoro::Task<bool> isAvailable() override { co_return false; }
    QCoro::Task<bool> verify(QString) override { co_return false; }
};

class NullPdfRenderer final : public PdfRenderer
{
public:
    std::shared_ptr<const PdfDocument> open(const QByteArray &) override { return nullptr; }
};

// Holds nothing; writing fails, so nothing secret is silently dropped.
class NullSecureStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<void> write(QString, QString) override
    {
        throw SecureStoreError("no secure store is available on this system");
        co_return;
    }
    QCoro::Task<void> remove(QString) override { co_return; }
    QCoro::Task<bool> contains(QString) override { co_return false; }
    QCoro::Task<void> removeAll() override { co_return; }
};

} // namespace zevrin
