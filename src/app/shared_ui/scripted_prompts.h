#pragma once

#include <QObject>
#include <QWidget>

#include <any>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace zevrin {

// Answers to the program's modal questions given in advance, in place of a person: a test puts one
// on the window (or any object above the asking widget; the application for a whole test) and each
// question asked from a widget below it takes its answer from here instead of opening its dialog,
// once. Nothing answers when none is installed, so the program itself always asks the user.
//
// A question is a type with a `ScriptedAnswer` member type: the dialog's class, or a tag such as
// `Confirmation`. Each dialog asks `ScriptedPrompts::take<Its>(asker)` before it opens.
class ScriptedPrompts final : public QObject
{
    Q_OBJECT

public:
    explicit ScriptedPrompts(QObject *scope) : QObject(scope) {}

    // The next `Question` asked below the scope gets `answer`, replacing one not yet taken.
    template <typename Question> void answerNext(typename Question::ScriptedAnswer answer)
    {
        m_next[std::type_index(typeid(Question))] = std::move(answer);
    }

    // Whether an answer for `Question` is still waiting to be taken.
    template <typename Question> [[nodiscard]] bool isWaiting() const
    {
        return m_next.contains(std::type_index(typeid(Question)));
    }

    // The answer scripted for the next `Question` nearest above `asker`, taken; none when no test
    // scripted one.
    template <typename Question>
    [[nodiscard]] static std::optional<typename Question::ScriptedAnswer> take(const QObject *asker)
    {
        using Answer = typename Question::ScriptedAnswer;
        for (ScriptedPrompts *prompts : above(asker)) {
            const auto found = prompts->m_next.find(std::type_index(typeid(Question)));
            if (found == prompts->m_next.end())
                continue;
            Answer answer = std::any_cast<Answer>(std::move(found->second));
            prompts->m_next.erase(found);
            return answer;
        }
        return std::nullopt;
    }

private:
    // Every installed script from the asker upwards, nearest first, then the application's.
    [[nodiscard]] static QList<ScriptedPrompts *> above(const QObject *asker);

    std::unordered_map<std::type_index, std::any> m_next;
};

} // namespace zevrin
