#pragma once

#include <optional>
#include <utility>

namespace zevrin {

// The answer a test gives to the next dialog of one kind before it would open: the dialogs are
// modal and would otherwise wait for a person. One slot per dialog kind, `Dialog` being its class;
// the slot is emptied when the answer is taken.
template <typename Dialog, typename Answer> class ScriptedAnswer
{
public:
    static void set(Answer answer) { slot() = std::move(answer); }
    // The answer set for the next dialog, once; none when no test set one.
    [[nodiscard]] static std::optional<Answer> take() { return std::exchange(slot(), std::nullopt); }

private:
    static std::optional<Answer> &slot()
    {
        static std::optional<Answer> answer;
        return answer;
    }
};

} // namespace zevrin
