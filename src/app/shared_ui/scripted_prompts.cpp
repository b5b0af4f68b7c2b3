/*
 * Collects the prompts that may answer a question, walking from the asker up its parent chain, so
 * a caller can take the first that fits.
 */
#include "shared_ui/scripted_prompts.h"

#include <QCoreApplication>

namespace zevrin {

QList<ScriptedPrompts *> ScriptedPrompts::above(const QObject *asker)
{
    QList<ScriptedPrompts *> found;
    auto collect = [&found](const QObject *scope) {
        for (QObject *child : scope->children()) {
            if (auto *prompts = qobject_cast<ScriptedPrompts *>(child))
                found.append(prompts);
        }
    };
    // A null asker skips this walk and leaves only the application's prompts.
    for (const QObject *scope = asker; scope != nullptr; scope = scope->parent())
        collect(scope);
    if (const QCoreApplication *application = QCoreApplication::instance())
        collect(application);
    return found;
}

} // namespace zevrin
