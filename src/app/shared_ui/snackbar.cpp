/*
 * Shows a message near the bottom of its parent for a limited time. showMessage sets the text,
 * lets place() work out size and position, then shows the frame and starts the timer that hides
 * it. The position is computed by hand, so an event filter on the parent repeats place() when the
 * parent resizes.
 */
#include "shared_ui/snackbar.h"

#include "shared_ui/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace zevrin {

Snackbar::Snackbar(QWidget *screen) : QFrame(screen), m_label(new QLabel(this)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("snackbar"));
    setStyleSheet(QStringLiteral("QFrame#snackbar { background: %1; border-radius: 10px; } "
                                 "QFrame#snackbar QLabel { color: white; }")
                      .arg(theme::text.name()));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    m_label->setWordWrap(true);
    m_label->setFont(theme::font(14));
    layout->addWidget(m_label);
    m_timer->setSingleShot(true);
    m_timer->setInterval(4000);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
    screen->installEventFilter(this);
    hide();
}

Snackbar *Snackbar::of(QWidget *widget)
{
    QWidget *window = widget->window();
    // Found by the object name the constructor sets; if the two differed, each call would make
    // another snackbar.
    if (auto *existing = window->findChild<Snackbar *>(QStringLiteral("snackbar"), Qt::FindDirectChildrenOnly))
        return existing;
    return new Snackbar(window);
}

void Snackbar::showMessage(const QString &text)
{
    m_label->setText(text);
    place();
    show();
    raise();
    // Starting a running timer begins the 4 seconds anew, so a replacing message gets its full
    // time.
    m_timer->start();
}

QString Snackbar::text() const
{
    return m_label->text();
}

bool Snackbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}

void Snackbar::place()
{
    const QWidget *screen = parentWidget();
    const int width = qMin(screen->width() - 32, 560);
    // The width is fixed before sizing because the wrapped text's height depends on it: a screen
    // 400 wide gives a frame of 368 and, less the 16px side margins, a label of 336.
    m_label->setFixedWidth(width - 32);
    adjustSize();
    resize(width, sizeHint().height());
    move((screen->width() - width) / 2, screen->height() - height() - 24);
}

} // namespace zevrin
