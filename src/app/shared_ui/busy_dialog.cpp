#include "shared_ui/busy_dialog.h"

#include "shared_ui/spinner.h"
#include "theme.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace zevrin {

BusyDialog::BusyDialog(const QString &text, QWidget *parent) : QDialog(parent), m_label(new QLabel(text, this))
{
    setObjectName(QStringLiteral("busyDialog"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 20, 28, 20);
    row->setSpacing(16);
    row->addWidget(new Spinner(28, theme::primary, this));
    m_label->setObjectName(QStringLiteral("busyText"));
    m_label->setFont(theme::font(14));
    row->addWidget(m_label, 1);
    setMinimumWidth(280);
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
    if (event->key() == Qt::Key_Escape) {
        event->accept();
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
