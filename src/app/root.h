#pragma once

#include "state/app_status.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace zevrin {

// The status router: shows the screen that belongs to the vault's status (splash, set-up,
// unlock, home) and, on every change of status, replaces it by a fresh one with a short
// cross-fade, so each unlock starts the home screen anew.
class Root : public QWidget
{
    Q_OBJECT
public:
    using ScreenFactory = std::function<QWidget *(AppStatus status, QWidget *parent)>;
    static constexpr int crossFadeMs = 250;

    explicit Root(ScreenFactory factory, QWidget *parent = nullptr);

    // Shows the screen of `status` unless it is already shown.
    void setStatus(AppStatus status);
    [[nodiscard]] std::optional<AppStatus> status() const { return m_status; }
    [[nodiscard]] QWidget *currentScreen() const { return m_current; }

    [[nodiscard]] bool transitionRunning() const;
    // Jumps the running cross-fade to its end (tests, and screenshots that must not catch a blend).
    void finishTransition();

Q_SIGNALS:
    void screenChanged(QWidget *screen);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ScreenFactory m_factory;
    std::optional<AppStatus> m_status;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_fadingOut; // a picture of the previous screen, fading away over the new one
    QPointer<QVariantAnimation> m_fade;
};

} // namespace zevrin
