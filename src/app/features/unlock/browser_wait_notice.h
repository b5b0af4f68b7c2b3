#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace zevrin {

class LocalizationContext;
class PasquetService;
class UnlockThrottle;

// Under the unlock form while a wait runs that failures in the browser page started: how many of
// the failures came from there, and a way to stop browser access. The window and the browser
// share one count, so a local script trying passwords on the page could otherwise keep the window
// waiting without the user knowing why.
class BrowserWaitNotice : public QWidget
{
    Q_OBJECT
public:
    BrowserWaitNotice(UnlockThrottle &throttle, PasquetService &pasquet, LocalizationContext &l10n,
                      QWidget *parent = nullptr);

    // Shows or hides the notice for the throttle's and the service's current state.
    void refresh();

private:
    void stopBrowserAccess();

    UnlockThrottle &m_throttle;
    PasquetService &m_pasquet;
    LocalizationContext &m_l10n;
    QLabel *m_text;
    QPushButton *m_stop;
};

} // namespace zevrin
