/*
 * Keeps the memo list at index 0 of a widget stack and lays pages over it; popPage() takes one
 * away again and hands the keyboard to the page below.
 */
#include "features/notes/notes_section.h"

#include "features/notes/password_list_screen.h"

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
    // Index 0 is the list, which must stay, and -1 is a page already removed, so popping twice
    // does nothing.
    if (index <= 0)
        return;
    // Asked before the removal, since hiding the page moves the focus away.
    const bool hadFocus = page->isAncestorOf(QApplication::focusWidget()) || page == QApplication::focusWidget();
    removeWidget(page);
    page->hide();
    // Deferred because the page may itself be the caller.
    page->deleteLater();
    setCurrentIndex(count() - 1);
    // The keyboard goes back to the page below, never to whatever the window picks next.
    if (hadFocus)
        currentWidget()->setFocus(Qt::OtherFocusReason);
}

void NotesSection::openRuleScreen()
{
    if (m_services.pages.passwordRule)
        pushPage(m_services.pages.passwordRule([this](QWidget *page) { popPage(page); }));
}

} // namespace zevrin
