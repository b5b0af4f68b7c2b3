#include "stop_signal.h"

#include <QTimer>

#include <atomic>
#include <csignal>

// No self-pipe for a console's Ctrl+C here: the handler raises a flag the event loop looks at.
namespace zevrin::cli {

namespace {
std::atomic<bool> g_stop{false};
void onSignal(int)
{
    g_stop = true;
}
} // namespace

struct StopSignal::Private
{
    QTimer poll;
};

StopSignal::StopSignal(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    d->poll.setInterval(200);
    connect(&d->poll, &QTimer::timeout, this, [this] {
        if (g_stop.exchange(false))
            Q_EMIT stopRequested();
    });
    d->poll.start();
}

StopSignal::~StopSignal()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

} // namespace zevrin::cli
