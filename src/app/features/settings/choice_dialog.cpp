/*
 * Builds a modal list in which each entry is one wide button, and turns the click into an index
 * that a coroutine can wait for. The constructor lays out the title, the optional line, the entry
 * buttons and, if asked for, a cancel button. choose() first looks for an answer prepared by a
 * test; otherwise it opens the dialog, suspends until it finishes and reads the index stored by
 * the clicked button. A dismissed dialog never stores one, so the empty index itself means that
 * nothing was chosen.
 */
#include "features/settings/choice_dialog.h"

#include "base/await_finished.h"
#include "shared_ui/scripted_prompts.h"
#include "shared_ui/theme.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

ChoiceDialog::ChoiceDialog(const Options &options, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"choiceDialog"_s);
    setWindowTitle(options.title);
    setModal(true);
    setMinimumWidth(360);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(6);
    auto *title = new QLabel(options.title, this);
    title->setFont(theme::font(16, QFont::Bold));
    title->setWordWrap(true);
    column->addWidget(title);
    if (!options.line.isEmpty()) {
        auto *line = new QLabel(options.line, this);
        line->setFont(theme::font(10));
        line->setWordWrap(true);
        line->setStyleSheet(u"color: %1;"_s.arg(theme::secondaryText.name()));
        column->addWidget(line);
    }
    for (int i = 0; i < options.entries.size(); ++i) {
        const Entry &entry = options.entries[i];
        auto *button = new QPushButton(this);
        button->setObjectName(entry.objectName);
        // The button has no text of its own, since its words sit in child labels, so a screen
        // reader needs the name and description set here.
        button->setAccessibleName(entry.label);
        button->setAccessibleDescription(entry.subtitle);
        button->setFlat(true);
        button->setMinimumHeight(entry.subtitle.isEmpty() ? 40 : 56);
        button->setStyleSheet(
            u"QPushButton { text-align: left; padding: 6px 10px; border-radius: 8px; }"
            "QPushButton:hover, QPushButton:focus { background: %1; }"_s.arg(theme::primarySurface.name()));
        auto *row = new QHBoxLayout(button);
        row->setContentsMargins(10, 6, 10, 6);
        if (entry.icon) {
            auto *icon = new QLabel(button);
            icon->setPixmap(Icons::pixmap(*entry.icon, entry.iconColor.isValid() ? entry.iconColor : theme::primary, 22,
                                          devicePixelRatioF()));
            row->addWidget(icon, 0, Qt::AlignVCenter);
        }
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto *label = new QLabel(entry.label, button);
        label->setFont(theme::font(11, QFont::Medium));
        label->setWordWrap(true);
        texts->addWidget(label);
        if (!entry.subtitle.isEmpty()) {
            auto *subtitle = new QLabel(entry.subtitle, button);
            subtitle->setWordWrap(true);
            subtitle->setFont(theme::font(9.5));
            subtitle->setStyleSheet(u"color: %1;"_s.arg(theme::secondaryText.name()));
            texts->addWidget(subtitle);
        }
        // The texts take all the spare width, which keeps the check mark at the far end of the
        // row.
        row->addLayout(texts, 1);
        if (entry.checked) {
            auto *check = new QLabel(button);
            check->setObjectName(u"checkMark"_s);
            check->setPixmap(Icons::pixmap(Icons::Glyph::check, theme::primary, 20, devicePixelRatioF()));
            row->addWidget(check, 0, Qt::AlignVCenter);
        }
        // The labels cover most of the button, so mouse events pass through them and the whole row
        // reacts as one button.
        for (QLabel *child : button->findChildren<QLabel *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // QPushButton works out its size from its own text and icon, not from a layout placed
        // inside it. The row's height is therefore set by hand: a hint of 60 gives a minimum of
        // 64.
        button->setMinimumHeight(row->sizeHint().height() + 4);
        // The index must be stored before accept(), because accepting finishes the dialog and
        // choose() then reads chosen(). The loop variable is captured by value, so the third
        // button gives 2.
        connect(button, &QPushButton::clicked, this, [this, i] {
            m_chosen = i;
            accept();
        });
        column->addWidget(button);
    }
    if (!options.cancelLabel.isEmpty()) {
        auto *buttons = new QDialogButtonBox(this);
        buttons->addButton(options.cancelLabel, QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        column->addWidget(buttons);
    }
}

QCoro::Task<std::optional<int>> ChoiceDialog::choose(QWidget *parent, Options options)
{
    // The outer optional says whether a test prepared an answer, the inner one is that answer. A
    // prepared 2 returns 2 and a prepared dismissal returns none, both without a dialog.
    if (std::optional<std::optional<int>> scripted = ScriptedPrompts::take<ChoiceDialog>(parent))
        co_return *scripted;
    QPointer<ChoiceDialog> dialog = new ChoiceDialog(options, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    auto finishing = awaitFinished(static_cast<QDialog *>(dialog.data()), &QDialog::finished);
    const std::optional<int> code = co_await std::move(finishing);
    // The dialog can be destroyed during the wait, for instance with its parent, so the pointer is
    // checked before it is read.
    if (!code || !dialog)
        co_return std::nullopt;
    co_return dialog->chosen();
}

} // namespace zevrin
