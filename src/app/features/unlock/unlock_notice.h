#pragma once

#include "state/unlock_flow.h"

#include <QLabel>

namespace zevrin {

class AppLocalizations;

// The rounded boxes of the unlock screen: red for errors, amber for warnings. An error box can
// show the flow's current message in the language in force.
class UnlockNotice : public QLabel
{
    Q_OBJECT
public:
    enum class Kind
    {
        error,
        warning
    };
    UnlockNotice(Kind kind, const QString &objectName, QWidget *parent = nullptr);

    // Shows the text of `message` (hides the box for none).
    void showMessage(UnlockFlow::Message message, const QString &detail, const AppLocalizations &tr);

    // The text of a flow message in the language in force; empty for none.
    [[nodiscard]] static QString textOf(UnlockFlow::Message message, const QString &detail, const AppLocalizations &tr);
};

} // namespace zevrin
