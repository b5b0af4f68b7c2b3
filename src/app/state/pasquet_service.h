#pragma once

#include "core/pasquet/pasquet_request_handler.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

namespace zevrin {

class Clock;
class CryptoService;
class FreedMemory;
class PasquetApi;
class PasquetServer;
class PasquetSessions;
class PasquetVault;
class PreferencesStore;
class SecureStore;
class SingleShotScheduler;
class UnlockThrottle;
class VaultController;

// Browser access: the loopback server with its page, the page token, the browser sessions and
// the API. One long-lived object of the program; announces changed() when it starts and stops.
class PasquetService : public QObject
{
    Q_OBJECT
public:
    static inline const QString kAddress = QStringLiteral("http://127.0.0.1:8787/pasquet");
    static inline const QString kPageAsset = QStringLiteral("assets/pasquet/pasquet.html");
    static inline const QString kScriptAsset = QStringLiteral("assets/pasquet/app.js");
    static inline const QString kStyleAsset = QStringLiteral("assets/pasquet/style.css");

    struct Services
    {
        VaultController &vault;
        CryptoService &crypto;
        SecureStore &secureStore;
        PreferencesStore &preferences;
        UnlockThrottle &throttle; // the one the unlock screen counts into
        const Clock &clock;
        // Ends browser sessions whose life is over; Qt's timers when none is given.
        SingleShotScheduler *scheduler = nullptr;
    };
    // Reads an asset of the application's bundle; throws when it is missing.
    using AssetLoader = std::function<QByteArray(const QString &name)>;

    explicit PasquetService(Services services, QObject *parent = nullptr);
    // With another vault access (tests).
    PasquetService(Services services, std::unique_ptr<PasquetVault> vaultAccess, QObject *parent = nullptr);
    ~PasquetService() override;

    // Starts serving; true when running. False, staying stopped, when the port cannot be bound.
    // A missing asset or another failure throws.
    [[nodiscard]] bool start();
    // Ends every session, drops the token and cuts every connection.
    void stop();
    // While the program is locked, the browser's requests read the vault file (the last reading
    // is kept for the next request); once the last session has ended, that reading is dropped and
    // what the allocator still keeps of it is cleared (none: nothing is).
    void setFreedMemory(FreedMemory *memory);
    // Stops and forgets the listeners (the program ends).
    void dispose();
    // Starts when the user asked for browser access with the program; stays stopped otherwise and
    // on any failure.
    QCoro::Task<void> autoStartIfEnabled();

    [[nodiscard]] bool isRunning() const;
    // Browser access was to start with the program but port 8787 was taken: whatever answers at
    // that address is another program's (possibly a look-alike page collecting passwords). Stays
    // set until browser access starts.
    [[nodiscard]] bool portTakenAtStart() const;
    // The token of the running server; empty while stopped.
    [[nodiscard]] QByteArray token() const;
    // Open client connections (0 while stopped).
    [[nodiscard]] int connectionCount() const;
    // The port actually bound while running.
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] PasquetSessions &sessions();
    [[nodiscard]] PasquetRequestHandler &handler();

    // Test seams: the port to bind (0: any free one) and where the assets come from.
    void setListenPort(quint16 port);
    void setAssetLoader(AssetLoader loader);
    // The bundle's own loader.
    [[nodiscard]] static QByteArray loadBundledAsset(const QString &name);

Q_SIGNALS:
    void changed();
    // autoStartIfEnabled() found the port taken (see portTakenAtStart()).
    void autoStartBlocked();

private:
    void loadAssets();
    void watchForReset();
    void watchForLastSession();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zevrin
