/*
 * Answers the browser's API requests in fixed stages: page token, then route, then session, then
 * the memo operation itself. Unlock and the session check branch off in handle() before the
 * session is validated; the memo cases pass the key of the validated session to the vault. Unlock
 * attempts queue in one lane, where each is throttled, has its password tried by the vault and
 * ends in a new session or a recorded failure. Memos are written out by hand as JSON without their
 * password, which only the readPassword case returns.
 */
#include "core/pasquet/pasquet_api.h"

#include "core/pasquet/pasquet_body.h"
#include "core/pasquet/pasquet_route.h"
#include "core/pasquet/pasquet_security.h"
#include "core/pasquet/pasquet_sessions.h"
#include "core/pasquet/pasquet_vault.h"
#include "core/util/clock.h"
#include "data/models/json_byte_writer.h"
#include "data/models/timestamp_text.h"
#include "data/models/utf8_text.h"
#include "data/models/uuid.h"

#include <functional>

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
// Room for one listed memo in UTF-8 (a few bytes more than needed for plain text).
qsizetype listItemSize(const PasswordEntry &memo)
{
    // The member names and punctuation written by writeListItem() take about 80 bytes; the rest of
    // the 128 is for the flag and the time stamp.
    return 128 +
           utf8MaxLength(memo.id.size() + memo.title.size() + memo.url.size() + memo.userId.size() + memo.note.size());
}

// Shared by create and update, so a memo cannot be edited into something create would refuse. A
// title of spaces only fails.
bool acceptable(const QString &title, const QString &url)
{
    return !title.trimmed().isEmpty() && PasquetSecurity::isSafeSiteUrl(url);
}

// The JSON object the page gets for one memo; never its password.
void writeListItem(JsonByteWriter &out, const PasswordEntry &memo)
{
    // Each literal after the first brings its own leading comma, so a member that is added or
    // moved has to keep that pattern.
    out.raw(R"({"id":)");
    out.string(memo.id);
    out.raw(R"(,"title":)");
    out.string(memo.title);
    out.raw(R"(,"url":)");
    out.string(memo.url);
    out.raw(R"(,"userId":)");
    out.string(memo.userId);
    out.raw(R"(,"note":)");
    out.string(memo.note);
    out.raw(R"(,"hasPassword":)");
    out.boolean(!memo.password.isEmpty());
    out.raw(R"(,"updatedAt":)");
    out.timestamp(memo.updatedAt);
    out.character('}');
}

PasquetResponse entryAnswer(const PasswordEntry &memo)
{
    JsonByteWriter out(listItemSize(memo) + 16);
    out.raw(R"({"entry":)");
    writeListItem(out, memo);
    out.character('}');
    return PasquetResponse::jsonBytes(200, out.take());
}

} // namespace

PasquetApi::PasquetApi(PasquetVault &vault, PasquetSessions &sessions, const Clock &clock)
    : m_vault(vault), m_sessions(sessions), m_clock(clock)
{}

QCoro::Task<PasquetResponse> PasquetApi::handle(PasquetRequest request, QByteArray token)
{
    const std::optional<QByteArray> presented = request.header("x-pasquet-token");
    // The token is empty while the server is stopped, and without that test an empty header would
    // match it. This comes before routing, so a caller without the token gets 403 for known and
    // unknown paths alike.
    if (!presented || token.isEmpty() || !PasquetSecurity::constantTimeEquals(*presented, token))
        co_return PasquetResponse::empty(403);

    const PasquetRoute route = PasquetRoute::match(request.method, request.path);
    if (route.kind == PasquetRoute::Kind::unlock) {
        auto unlocking = unlock(std::move(request));
        PasquetResponse answer = co_await std::move(unlocking);
        co_return answer;
    }

    // An open page asks every few seconds whether its session still stands, so that it can clear
    // what it shows as soon as the session has ended; asking must not keep an idle session alive.
    if (route.kind == PasquetRoute::Kind::sessionCheck) {
        if (!m_sessions.isOpen(request.header("x-pasquet-session")))
            co_return PasquetResponse::json(401, {{"error", "locked"}});
        co_return ok();
    }

    // The session is held by value in this coroutine, so its id and key stay usable across the
    // awaits below even when the session is ended meanwhile.
    const std::optional<PasquetSessions::Session> session = m_sessions.validate(request.header("x-pasquet-session"));
    if (!session)
        co_return PasquetResponse::json(401, {{"error", "locked"}});

    switch (route.kind) {
    case PasquetRoute::Kind::lock:
        m_sessions.destroy(session->id);
        co_return ok();
    case PasquetRoute::Kind::keepalive:
        // Passing validate() above is all this request is for.
        co_return ok();
    case PasquetRoute::Kind::list: {
        auto listing = m_vault.pasquetList(session->key);
        const QList<PasswordEntry> memos = co_await std::move(listing);
        // Written straight into one buffer: the list is the request a browser repeats most.
        qsizetype size = 16;
        for (const PasswordEntry &memo : memos)
            size += listItemSize(memo);
        JsonByteWriter out(size);
        out.raw(R"({"entries":[)");
        bool first = true;
        for (const PasswordEntry &memo : memos) {
            if (!first)
                out.character(',');
            first = false;
            writeListItem(out, memo);
        }
        out.raw("]}");
        co_return PasquetResponse::jsonBytes(200, out.take());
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
        // Members that are missing or not strings are stored as empty text; only title and url are
        // required.
        memo.userId = body->str("userId");
        memo.password = body->str("password");
        memo.note = body->str("note");
        memo.createdAt = now;
        memo.updatedAt = now;
        auto creating = m_vault.pasquetCreate(session->key, std::move(memo));
        const PasswordEntry stored = co_await std::move(creating);
        co_return entryAnswer(stored);
    }
    case PasquetRoute::Kind::readPassword: {
        auto reading = m_vault.pasquetReadPassword(session->key, route.id);
        const std::optional<QString> password = co_await std::move(reading);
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
        // Plain statements rather than conditional expressions: GCC 12 mishandles temporaries of
        // those inside coroutines.
        std::optional<QString> password;
        // Leaving the password out keeps the stored one, while sending an empty string clears it.
        // userId and note have no such distinction: left out, they are overwritten with empty
        // text.
        if (body->hasString("password"))
            password = body->str("password");
        const Timestamp now = Timestamp::fromDateTime(m_clock.now());
        // A named std::function, never a lambda built inside the awaited call: GCC 12 destroys
        // such a temporary twice.
        const std::function<PasswordEntry(const PasswordEntry &)> change = [title, url, userId, note, password,
                                                                            now](const PasswordEntry &stored) {
            // Starting from the stored memo keeps the fields this request does not set, such as
            // id, createdAt and categoryId.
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
        auto updating = m_vault.pasquetUpdate(session->key, route.id, change);
        const std::optional<PasswordEntry> changed = co_await std::move(updating);
        if (!changed)
            co_return PasquetResponse::bad();
        co_return entryAnswer(*changed);
    }
    case PasquetRoute::Kind::remove: {
        auto deleting = m_vault.pasquetDelete(session->key, route.id);
        const bool removed = co_await std::move(deleting);
        if (!removed)
            co_return PasquetResponse::notFound();
        co_return ok();
    }
    // The first two were answered above and stand here only to make the switch complete. An
    // unknown route reaches the 404 only with a valid session; without one it already got 401.
    case PasquetRoute::Kind::unlock:
    case PasquetRoute::Kind::sessionCheck:
    case PasquetRoute::Kind::other:
        break;
    }
    co_return PasquetResponse::empty(404);
}

QCoro::Task<PasquetResponse> PasquetApi::unlock(PasquetRequest request)
{
    // The request moves into the lambda and from there into attemptUnlock(), which owns it while
    // it waits on the vault; moving out of a capture needs mutable.
    auto attempt = m_unlockLane.run<PasquetResponse>(
        [this, request = std::move(request)]() mutable { return attemptUnlock(std::move(request)); });
    PasquetResponse answer = co_await std::move(attempt);
    co_return answer;
}

QCoro::Task<PasquetResponse> PasquetApi::attemptUnlock(PasquetRequest request)
{
    // The client may have left while this attempt waited in the lane; it then costs no key
    // derivation.
    if (request.isClientGone())
        co_return PasquetResponse::empty(400);
    // Checked before the body is parsed, so during the waiting time even the right password gets
    // 429.
    const std::optional<int> waiting = m_sessions.retryAfterSeconds();
    if (waiting)
        co_return PasquetResponse::json(429, {{"retryAfter", *waiting}});

    const std::optional<PasquetBody> body = PasquetBody::parse(request);
    QString password;
    if (body)
        password = body->str("password");
    std::optional<SecretKey> key;
    // A missing body, a missing password and an empty one all skip the vault but still count as a
    // failure below.
    if (!password.isEmpty()) {
        auto unwrapping = m_vault.unlock(password);
        key = co_await std::move(unwrapping);
    }

    // A client that left while the key was derived gets no session: nobody could ever end it.
    if (request.isClientGone())
        co_return PasquetResponse::empty(400);
    if (key) {
        const PasquetSessions::Session session = m_sessions.create(*key);
        co_return PasquetResponse::json(200, {{"session", session.id.toStdString()}});
    }
    m_sessions.recordFailure();
    // Asked after recording, so the answer already reflects this failure.
    const std::optional<int> retryAfter = m_sessions.retryAfterSeconds();
    // The member is present in this answer even without a wait: null when no waiting time applies,
    // otherwise the seconds to wait.
    Json wait(nullptr);
    if (retryAfter)
        wait = *retryAfter;
    co_return PasquetResponse::json(401, {{"retryAfter", wait}});
}

} // namespace zevrin
