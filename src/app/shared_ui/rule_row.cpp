/*
 * Shows one rule as a mark beside a wrapping label. The constructor and setState both end in
 * refresh(), which derives the mark's character and the colour of both labels from m_ok and
 * m_active, so a change to either flag must be followed by it.
 */
#include "shared_ui/rule_row.h"

#include "shared_ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace zevrin {

RuleRow::RuleRow(const QString &label, QWidget *parent)
    : QWidget(parent), m_mark(new QLabel(this)), m_label(new QLabel(label, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 0, 1);
    row->setSpacing(6);
    const QFont font = theme::font(11.5, QFont::Medium);
    m_mark->setFont(font);
    m_mark->setFixedWidth(12);
    m_mark->setAlignment(Qt::AlignCenter);
    m_label->setFont(font);
    m_label->setWordWrap(true);
    row->addWidget(m_mark, 0, Qt::AlignTop);
    row->addWidget(m_label, 1);
    refresh();
}

void RuleRow::setState(bool ok, bool active)
{
    // Unchanged flags stop here, which spares both labels a new style sheet.
    if (ok == m_ok && active == m_active)
        return;
    m_ok = ok;
    m_active = active;
    refresh();
}

void RuleRow::setLabel(const QString &label)
{
    m_label->setText(label);
}

QString RuleRow::label() const
{
    return m_label->text();
}

QString RuleRow::mark() const
{
    return m_mark->text();
}

void RuleRow::refresh()
{
    // Inactive wins over ok: setState(true, false) still gives the dot.
    const QColor color = !m_active ? theme::secondaryText : (m_ok ? theme::success : theme::error);
    m_mark->setText(!m_active ? u"●"_s : (m_ok ? u"✓"_s : u"✕"_s));
    const QString css = u"color: %1;"_s.arg(color.name());
    m_mark->setStyleSheet(css);
    m_label->setStyleSheet(css);
}

} // namespace zevrin
