/*
 * Runs the section as a stack of pages, with the list at the bottom and other pages pushed over
 * it. A pushed page asks to be closed through its own signal, which leads to popPage(); that
 * removes and deletes it and shows the page now on top.
 */
#include "features/passwords/notes_section.h"

#include "features/passwords/password_list_screen.h"
#include "features/passwords/password_rule_screen.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace zevrin {

NotesSection::NotesSection(NotesServices services, QWidget *parent)
    : QStackedWidget(parent), m_services(std::move(services)), m_list(new PasswordListScreen(m_services, *this, this))
{
    setObjectName(u"notesSection"_s);
    addWidget(m_list);
    setFocusProxy(m_list);
}

NotesSection::~NotesSection() = default;

void NotesSection::pushPage(QWidget *page)
{
    addWidget(page);
    setCurrentWidget(page);
    page->setFocus();
}

void NotesSection::popPage(QWidget *page)
{
    const int index = indexOf(page);
    // Index 0 is the list, which must stay; -1 means the page is no longer in the stack, as on a
    // second close request.
    if (index <= 0)
        return;
    // Read before the page is removed and hidden, since either can move the focus.
    const bool hadFocus = page->isAncestorOf(QApplication::focusWidget()) || page == QApplication::focusWidget();
    removeWidget(page);
    page->hide();
    // Deletion waits for the event loop because this can run inside a signal sent by the page
    // itself.
    page->deleteLater();
    setCurrentIndex(count() - 1);
    // The keyboard goes back to the page below, never to whatever the window picks next.
    if (hadFocus)
        currentWidget()->setFocus(Qt::OtherFocusReason);
}

void NotesSection::openRuleScreen()
{
    auto *screen = new PasswordRuleScreen(m_services.vault, m_services.l10n, m_services.clock);
    connect(screen, &PasswordRuleScreen::closeRequested, this, [this, screen] { popPage(screen); });
    pushPage(screen);
}

} // namespace zevrin
