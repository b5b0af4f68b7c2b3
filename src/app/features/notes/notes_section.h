#pragma once

#include "features/notes/notes_navigator.h"
#include "features/notes/notes_services.h"

#include <QStackedWidget>

namespace zevrin {

class PasswordListScreen;

// The Notes section of the home screen: the memo list with the pages pushed over it (editors
// opened as full pages, the password rule screen).
class NotesSection : public QStackedWidget, public NotesNavigator
{
    Q_OBJECT
public:
    explicit NotesSection(NotesServices services, QWidget *parent = nullptr);
    ~NotesSection() override;

    [[nodiscard]] PasswordListScreen *listScreen() const { return m_list; }
    // The page on top (the list when nothing is pushed).
    [[nodiscard]] QWidget *topPage() const { return currentWidget(); }

    void pushPage(QWidget *page) override;
    void popPage(QWidget *page) override;
    void openRuleScreen() override;

private:
    NotesServices m_services;
    PasswordListScreen *m_list;
};

} // namespace zevrin
