#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zevrin {

// Screens of one section that another section opens as a page of its own. The shell makes them
// (ZevrinApp), so the sections never include one another. Each factory takes what to do when the
// page asks to be closed and gives the new page; the caller's page stack owns it from then on.
// An empty factory leaves the action out (a section shown on its own in a test or a screenshot).
struct SectionPages
{
    using Close = std::function<void(QWidget *page)>;

    // The password rule screen: Notes' "Suggest" without a rule, Settings' "Password rule".
    std::function<QWidget *(Close close)> passwordRule;
    // The password check of the Notes list; `openMemo` opens a memo it lists.
    std::function<QWidget *(Close close, std::function<void(const QString &memoId)> openMemo)> passwordCheck;
};

} // namespace zevrin
