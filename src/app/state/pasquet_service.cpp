/*
 * Runs the browser access: start() loads the page's assets, binds the port and makes a fresh
 * token, after which each request goes from the server to the handler, which was built over the
 * assets, the API and a way to read the token. Sessions live beside the server and share the vault
 * access with it through the API. Two watchers tie them to the program: one ends sessions when the
 * vault is locked or needs set-up, the other clears leftovers once the last session has ended.
 */
#include "state/pasquet_service.h"

#include "base/error.h"
#include "base/log_categories.h"
#include "base/qt_single_shot_scheduler.h"
#include "core/pasquet/pasquet_api.h"
#include "core/pasquet/pasquet_security.h"
#include "core/pasquet/pasquet_server.h"
#include "core/pasquet/pasquet_sessions.h"
#include "core/pasquet/pasquet_vault.h"
#include "ports/freed_memory.h"
#include "ports/preferences_store.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"

#include <QFile>

#include <exception>
#include <stdexcept>

// Compiled into the core library; a static library has to ask for its resources by name.
static void initPasquetResources()
{
    // The macro declares a function in the scope it is used in, so it must stay outside the
    // namespace or linking fails.
    Q_INIT_RESOURCE(pasquet_assets);
}

namespace zevrin {

// Member order matters. The scheduler and sessions come before the API and the handler that refer
// to them, and destruction runs backwards, so the server goes before the handler it calls.
struct PasquetService::Private
{
    // The handler is given a function instead of a token, so it sees the new one after each start.
    // That function captures this object, which therefore must not be moved.
    Private(Services services, std::unique_ptr<PasquetVault> owned, PasquetVault &access)
        : s(services), ownedAccess(std::move(owned)), access(access),
          ownScheduler(services.scheduler ? nullptr : std::make_unique<QtSingleShotScheduler>()),
          sessions(services.clock, services.throttle, services.scheduler ? services.scheduler : ownScheduler.get()),
          api(access, sessions, services.clock), handler(assets, api, [this] { return token; })
    {}

    Services s;
    std::unique_ptr<PasquetVault> ownedAccess; // only when another access was given (tests)
    PasquetVault &access;
    FreedMemory *freedMemory = nullptr;
    std::unique_ptr<QtSingleShotScheduler> ownScheduler;
    PasquetSessions sessions;
    PasquetAssets assets;
    bool assetsLoaded = false;
    QByteArray token;
    PasquetApi api;
    PasquetRequestHandler handler;
    std::unique_ptr<PasquetServer> server;
    quint16 listenPort = PasquetSecurity::kPort;
    AppStatus lastStatus = AppStatus::loading;
    bool portTakenAtStart = false;
    AssetLoader loadAsset = &PasquetService::loadBundledAsset;
};

PasquetService::PasquetService(Services services, QObject *parent)
    : QObject(parent), d(std::make_unique<Private>(services, nullptr, services.vault.pasquetAccess()))
{
    watchForReset();
    watchForLastSession();
}

PasquetService::PasquetService(Services services, std::unique_ptr<PasquetVault> vaultAccess, QObject *parent)
    : QObject(parent)
{
    // Taken before the move, since the order in which arguments are evaluated is not fixed. Moving
    // the pointer leaves the object where it is.
    PasquetVault &access = *vaultAccess;
    d = std::make_unique<Private>(services, std::move(vaultAccess), access);
    watchForReset();
    watchForLastSession();
}

void PasquetService::watchForReset()
{
    // A vault reset and set up anew must not stay reachable through sessions of the old one. And
    // when the user locks Zevrin, the browser page is locked with it: a lock that left the vault
    // readable in an open tab would not be what the user asked for.
    d->lastStatus = d->s.vault.status();
    connect(&d->s.vault, &VaultController::changed, this, [this] {
        const AppStatus status = d->s.vault.status();
        // Only the step from unlocked to locked counts. A change announced while the program was
        // already locked leaves browser sessions alone, so they can go on working on the vault
        // file.
        const bool locking = d->lastStatus == AppStatus::unlocked && status == AppStatus::locked;
        d->lastStatus = status;
        if (status == AppStatus::needsSetup || locking)
            d->sessions.destroyAll();
    });
}

void PasquetService::watchForLastSession()
{
    d->sessions.setOnLastEnded([this] {
        // The access drops its reading of the vault file first; memory still in use could not be
        // cleared by the release below.
        d->access.pasquetSessionsEnded();
        FreedMemory *memory = d->freedMemory;
        if (!memory || d->s.vault.isOpen())
            return; // the program's own lock clears it
        memory->release();
        // Answers still on their way when the session ended are freed later in this turn.
        QMetaObject::invokeMethod(
            this,
            [this, memory] {
                // Asked again because the vault may have been opened before this queued call runs.
                if (!d->s.vault.isOpen())
                    memory->release();
            },
            Qt::QueuedConnection);
    });
}

void PasquetService::setFreedMemory(FreedMemory *memory)
{
    d->freedMemory = memory;
}

PasquetService::~PasquetService()
{
    // The callback goes first, so that ending the sessions below does not run it on an object
    // being destroyed.
    d->sessions.setOnLastEnded({});
    if (d->server)
        d->server->close();
    d->sessions.destroyAll();
}

QByteArray PasquetService::loadBundledAsset(const QString &name)
{
    initPasquetResources();
    QFile file(QStringLiteral(":/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QString::fromStdString("Missing asset: " + name.toStdString()));
    return file.readAll();
}

void PasquetService::loadAssets()
{
    if (d->assetsLoaded)
        return;
    // Filled apart from d->assets: when the third asset is missing, the throw leaves the old
    // state, and the next start() tries all three again.
    PasquetAssets loaded;
    loaded.page = d->loadAsset(kPageAsset);
    loaded.script = d->loadAsset(kScriptAsset);
    loaded.style = d->loadAsset(kStyleAsset);
    d->assets = std::move(loaded);
    d->assetsLoaded = true;
}

bool PasquetService::start()
{
    if (d->server)
        return true;
    loadAssets();
    // Stays local until listening has succeeded. On failure it is destroyed here and isRunning()
    // remains false.
    auto server = std::make_unique<PasquetServer>(
        [this](PasquetRequest request) { return d->handler.safeHandle(std::move(request)); });
    QString error;
    if (!server->listen(d->listenPort, &error)) {
        qCWarning(lcPasquet) << "cannot listen on port" << d->listenPort << ":" << error;
        return false;
    }
    d->token = PasquetSecurity::newToken();
    d->server = std::move(server);
    d->portTakenAtStart = false;
    Q_EMIT changed();
    return true;
}

void PasquetService::stop()
{
    // Moved out first, so that anything called while sessions and connections end already sees a
    // stopped service. changed() is announced even if nothing was running.
    std::unique_ptr<PasquetServer> server = std::move(d->server);
    d->token.clear();
    d->sessions.destroyAll();
    if (server)
        server->close();
    Q_EMIT changed();
}

void PasquetService::dispose()
{
    // Stopping comes before disconnecting, so listeners still hear the last changed().
    stop();
    disconnect(this, &PasquetService::changed, nullptr, nullptr);
}

QCoro::Task<void> PasquetService::autoStartIfEnabled()
{
    try {
        // A setting that was never stored counts as off.
        const bool enabled = d->s.preferences.getBool(PrefsController::kPasquetAutoStart).value_or(false);
        if (enabled && !start()) {
            qCWarning(lcPasquet) << "browser access did not start: the port is unavailable";
            // Set before the signals, so their listeners can read it. A start that throws leaves
            // it unset, since the port was not the cause.
            d->portTakenAtStart = true;
            Q_EMIT changed();
            Q_EMIT autoStartBlocked();
        }
    } catch (const std::exception &error) {
        qCWarning(lcPasquet) << "browser access did not start:" << error.what();
    }
    co_return;
}

bool PasquetService::isRunning() const
{
    return d->server != nullptr;
}

bool PasquetService::portTakenAtStart() const
{
    return d->portTakenAtStart;
}

QByteArray PasquetService::token() const
{
    return d->token;
}

int PasquetService::connectionCount() const
{
    return d->server ? d->server->connectionCount() : 0;
}

quint16 PasquetService::port() const
{
    return d->server ? d->server->port() : 0;
}

PasquetSessions &PasquetService::sessions()
{
    return d->sessions;
}

PasquetRequestHandler &PasquetService::handler()
{
    return d->handler;
}

void PasquetService::setListenPort(quint16 port)
{
    // Read by start(), so a running server keeps its port until the next start.
    d->listenPort = port;
}

void PasquetService::setAssetLoader(AssetLoader loader)
{
    // Has to come before the first successful loading, after which the assets are kept and the
    // loader is not called again.
    d->loadAsset = std::move(loader);
}

} // namespace zevrin
