#include "core/pasquet/pasquet_api.h"

#include "core/pasquet/pasquet_body.h"
#include "core/pasquet/pasquet_route.h"
#include "core/pasquet/pasquet_security.h"
#include "core/pasquet/pasquet_sessions.h"
#include "core/pasquet/pasquet_vault.h"
#include "core/util/clock.h"
#include "data/models/timestamp_text.h"
#include "data/models/uuid.h"

namespace zevrin {

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString &text)
{
    return text.toStdString();
}

PasquetResponse ok()
{
    return PasquetResponse::json(200, {{"ok", true}});
}

// Title and site address as the browser sent them pass the same checks for create and update.
bool acceptable(const QString &title, const QString &url)
{
    return !title.trimmed().isEmpty() && PasquetSecurity::isSafeSiteUrl(url);
}

} // namespace

PasquetApi::PasquetApi(PasquetVault &vault, PasquetSessions &sessions, const Clock &clock)
    : m_vault(vault), m_sessions(sessions), m_clock(clock)
{}

Json PasquetApi::listItem(const PasswordEntry &memo)
{
    Json item;
    item["id"] = utf8(memo.id);
    item["title"] = utf8(memo.title);
    item["url"] = utf8(memo.url);
    item["userId"] = utf8(memo.userId);
    item["note"] = utf8(memo.note);
    item["hasPassword"] = !memo.password.isEmpty();
    item["updatedAt"] = timestampText(memo.updatedAt);
    return item;
}

QCoro::Task<PasquetResponse> PasquetApi::handle(PasquetRequest request, QByteArray token)
{
    const std::optional<QByteArray> presented = request.header("x-pasquet-token");
    if (!presented || token.isEmpty() || !PasquetSecurity::constantTimeEquals(*presented, token))
        co_return PasquetResponse::empty(403);

    const PasquetRoute route = PasquetRoute::match(request.method, request.path);
    if (route.kind == PasquetRoute::Kind::unlock) {
        PasquetResponse answer = co_await unlock(std::move(request));
        co_return answer;
    }

    const std::optional<PasquetSessions::Session> session = m_sessions.validate(request.header("x-pasquet-session"));
    if (!session)
        co_return PasquetResponse::json(401, {{"error", "locked"}});

    switch (route.kind) {
    case PasquetRoute::Kind::lock:
        m_sessions.destroy(session->id);
        co_return ok();
    case PasquetRoute::Kind::keepalive:
        co_return ok();
    case PasquetRoute::Kind::list: {
        const QList<PasswordEntry> memos = co_await m_vault.pasquetList(session->key);
        Json entries = Json::array();
        for (const PasswordEntry &memo : memos)
            entries.push_back(listItem(memo));
        co_return PasquetResponse::json(200, {{"entries", std::move(entries)}});
    }
    case PasquetRoute::Kind::create: {
        const std::optional<PasquetBody> body = PasquetBody::parse(request);
        if (!body)
            co_return PasquetResponse::bad();
        const QString title = body->str("title");
        const QString url = body->str("url");
        if (!acceptable(title, url))
            co_return PasquetResponse::bad();
        const Timestamp now = Timestamp::fromDateTime(m_clock.now());
        PasswordEntry memo;
        memo.id = newUuid();
        memo.title = title.trimmed();
        memo.url = url.trimmed();
        memo.userId = body->str("userId");
        memo.password = body->str("password");
        memo.note = body->str("note");
        memo.createdAt = now;
        memo.updatedAt = now;
        const PasswordEntry stored = co_await m_vault.pasquetCreate(session->key, std::move(memo));
        co_return PasquetResponse::json(200, {{"entry", listItem(stored)}});
    }
    case PasquetRoute::Kind::readPassword: {
        const std::optional<QString> password = co_await m_vault.pasquetReadPassword(session->key, route.id);
        if (!password)
            co_return PasquetResponse::notFound();
        co_return PasquetResponse::json(200, {{"password", utf8(*password)}});
    }
    case PasquetRoute::Kind::update: {
        const std::optional<PasquetBody> body = PasquetBody::parse(request);
        if (!body)
            co_return PasquetResponse::bad();
        const QString title = body->str("title");
        const QString url = body->str("url");
        if (!acceptable(title, url))
            co_return PasquetResponse::bad();
        const QString userId = body->str("userId");
        const QString note = body->str("note");
        const std::optional<QString> password =
            body->hasString("password") ? std::optional<QString>(body->str("password")) : std::nullopt;
        const Timestamp now = Timestamp::fromDateTime(m_clock.now());
        auto change = [title, url, userId, note, password, now](const PasswordEntry &stored) {
            PasswordEntry next = stored;
            next.title = title.trimmed();
            next.url = url.trimmed();
            next.userId = userId;
            next.note = note;
            if (password)
                next.password = *password;
            next.updatedAt = now;
            return next;
        };
        const std::optional<PasswordEntry> changed = co_await m_vault.pasquetUpdate(session->key, route.id, change);
        if (!changed)
            co_return PasquetResponse::bad();
        co_return PasquetResponse::json(200, {{"entry", listItem(*changed)}});
    }
    case PasquetRoute::Kind::remove: {
        const bool removed = co_await m_vault.pasquetDelete(session->key, route.id);
        if (!removed)
            co_return PasquetResponse::notFound();
        co_return ok();
    }
    case PasquetRoute::Kind::unlock:
    case PasquetRoute::Kind::other:
        break;
    }
    co_return PasquetResponse::empty(404);
}

QCoro::Task<PasquetResponse> PasquetApi::unlock(PasquetRequest request)
{
    auto attempt = m_unlockLane.run<PasquetResponse>(
        [this, request = std::move(request)]() mutable { return attemptUnlock(std::move(request)); });
    PasquetResponse answer = co_await std::move(attempt);
    co_return answer;
}

QCoro::Task<PasquetResponse> PasquetApi::attemptUnlock(PasquetRequest request)
{
    if (request.isClientGone())
        co_return PasquetResponse::empty(400);
    const std::optional<int> waiting = m_sessions.retryAfterSeconds();
    if (waiting)
        co_return PasquetResponse::json(429, {{"retryAfter", *waiting}});

    const std::optional<PasquetBody> body = PasquetBody::parse(request);
    const QString password = body ? body->str("password") : QString();
    std::optional<SecretKey> key;
    if (!password.isEmpty())
        key = co_await m_vault.unlock(password);

    // A client that left while the key was derived gets no session: nobody could ever end it.
    if (request.isClientGone())
        co_return PasquetResponse::empty(400);
    if (key) {
        const PasquetSessions::Session session = m_sessions.create(*key);
        co_return PasquetResponse::json(200, {{"session", session.id.toStdString()}});
    }
    m_sessions.recordFailure();
    const std::optional<int> retryAfter = m_sessions.retryAfterSeconds();
    co_return PasquetResponse::json(401, {{"retryAfter", retryAfter ? Json(*retryAfter) : Json(nullptr)}});
}

} // namespace zevrin
