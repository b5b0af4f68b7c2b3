#pragma once

#include <QObject>

#include <memory>

namespace zevrin::cli {

// Turns SIGINT and SIGTERM into a Qt signal on the event loop, so a long-running command can end
// cleanly: stop serving, forget keys, release the vault lock.
class StopSignal : public QObject
{
    Q_OBJECT
public:
    explicit StopSignal(QObject *parent = nullptr);
    ~StopSignal() override;

Q_SIGNALS:
    void stopRequested();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zevrin::cli
