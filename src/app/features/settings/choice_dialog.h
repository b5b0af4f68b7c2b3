#pragma once

#include "shared_ui/icons.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace zevrin {

// A modal list of choices (the auto-lock values, the two ways to erase): a title, an optional
// line, one button per entry. Dismissing it chooses nothing.
class ChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    struct Entry
    {
        QString objectName;
        QString label;
        QString subtitle;
        std::optional<Icons::Glyph> icon;
        QColor iconColor;
        bool checked = false; // shown with a check mark (the current value)
    };
    struct Options
    {
        QString title;
        QString line;
        QList<Entry> entries;
        QString cancelLabel; // empty: no button, Escape still dismisses
    };

    explicit ChoiceDialog(const Options &options, QWidget *parent = nullptr);
    [[nodiscard]] std::optional<int> chosen() const { return m_chosen; }

    // Opens the dialog and gives the index of the chosen entry, or none when dismissed.
    [[nodiscard]] static QCoro::Task<std::optional<int>> choose(QWidget *parent, Options options);
    // What a test answers in advance (see ScriptedPrompts): the index, or none for dismissed.
    using ScriptedAnswer = std::optional<int>;

private:
    std::optional<int> m_chosen;
};

} // namespace zevrin
