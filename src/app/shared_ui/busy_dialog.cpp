/*
 * Holds the user in a modal dialog until the owning flow calls finish(). Close events and reject()
 * are swallowed as long as m_finishing is false, and finish() raises that flag before it ends the
 * dialog. Cancelling does not close anything: the button and Escape both lead to requestCancel(),
 * which emits a signal and leaves the rest to the flow.
 */
#include "shared_ui/busy_dialog.h"

#include "shared_ui/spinner.h"
#include "shared_ui/theme.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zevrin {

BusyDialog::BusyDialog(const QString &text, QWidget *parent)
    : QDialog(parent), m_label(new QLabel(text, this)), m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("busyDialog"));
    setModal(true);
    // CustomizeWindowHint drops the default title bar controls, so that only the title is left and
    // no close button appears.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 28, 20);
    column->setSpacing(12);
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(new Spinner(28, theme::primary, this));
    m_label->setObjectName(QStringLiteral("busyText"));
    m_label->setFont(theme::font(14));
    row->addWidget(m_label, 1);
    column->addLayout(row);
    m_progress->setObjectName(QStringLiteral("busyProgress"));
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(true);
    m_progress->hide();
    column->addWidget(m_progress);
    setMinimumWidth(280);
}

void BusyDialog::allowCancel(const QString &label)
{
    if (m_cancel) {
        m_cancel->setText(label);
        return;
    }
    m_cancel = new QPushButton(label, this);
    m_cancel->setObjectName(QStringLiteral("busyCancel"));
    // Push buttons in a QDialog are auto-default, so without this Enter could trigger the cancel.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &BusyDialog::requestCancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    static_cast<QVBoxLayout *>(layout())->addLayout(buttons);
}

void BusyDialog::requestCancel()
{
    // Without a button the work cannot be cancelled and Escape has no effect; a disabled button
    // means the request was already sent.
    if (!m_cancel || !m_cancel->isEnabled())
        return;
    // Once: the work stops at its next chance, and the flow closes the indicator when it has.
    m_cancel->setEnabled(false);
    Q_EMIT cancelRequested();
}

void BusyDialog::setProgress(int percent)
{
    // Values outside the range are clamped: 130 shows as 100, -5 as 0.
    m_progress->setValue(qBound(0, percent, 100));
    m_progress->show();
}

int BusyDialog::progress() const
{
    // -1 stands for "no progress reported yet". isHidden() looks at the bar's own hide state, so
    // the answer is right even while the dialog itself is not on screen.
    return m_progress->isHidden() ? -1 : m_progress->value();
}

void BusyDialog::setText(const QString &text)
{
    m_label->setText(text);
}

QString BusyDialog::text() const
{
    return m_label->text();
}

void BusyDialog::finish()
{
    m_finishing = true;
    done(QDialog::Accepted);
}

void BusyDialog::keyPressEvent(QKeyEvent *event)
{
    // Handled here because QDialog would turn Escape into reject().
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        requestCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BusyDialog::closeEvent(QCloseEvent *event)
{
    if (!m_finishing)
        event->ignore();
}

void BusyDialog::reject()
{
    if (m_finishing)
        QDialog::reject();
}

} // namespace zevrin
