#pragma once

class QWidget;

namespace zevrin {

// The page stack of the Notes section: the memo list at the bottom, editors and the rule screen
// pushed over it as full pages.
class NotesNavigator
{
public:
    virtual ~NotesNavigator() = default;
    // Shows `page` over the current one; the stack owns it from then on.
    virtual void pushPage(QWidget *page) = 0;
    // Removes `page` (and deletes it later), showing the page below.
    virtual void popPage(QWidget *page) = 0;
    virtual void openRuleScreen() = 0;
};

} // namespace zevrin
