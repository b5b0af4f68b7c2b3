#pragma once

#include <QFrame>

class QLabel;
class QTimer;

namespace zevrin {

// The short message at the bottom of a screen that reports the outcome of an action the user
// started. One per screen; a new message replaces the one shown.
class Snackbar : public QFrame
{
    Q_OBJECT
public:
    explicit Snackbar(QWidget *screen);

    // The snackbar of the window that holds `widget` (made on first use). It belongs to the
    // window rather than a screen so a message outlives the screen that posted it, e.g. when
    // a reset replaces the unlock screen.
    [[nodiscard]] static Snackbar *of(QWidget *widget);

    void showMessage(const QString &text);
    [[nodiscard]] QString text() const; // the last message, also after it has gone

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QLabel *m_label;
    QTimer *m_timer;
};

} // namespace zevrin
