/*
 * Covers a window with a dimmed child widget that carries a panel of language buttons at its
 * bottom edge. A click on a button goes through choose(), which closes the sheet and then reports
 * the choice; a press beside the panel closes it without reporting anything. The sheet watches its
 * window's resize events to keep covering it, and its own resize places the panel.
 */
#include "shared_ui/language_picker.h"

#include "l10n/app_localizations_delegate.h"
#include "l10n/localization_context.h"
#include "shared_ui/icons.h"
#include "shared_ui/theme.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

LanguageSheet::LanguageSheet(QWidget *window, LocalizationContext &l10n, std::optional<QString> current, Choose choose)
    : QWidget(window), m_panel(new QWidget(this)), m_choose(std::move(choose))
{
    setObjectName(u"languageSheet"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    m_panel->setObjectName(u"languageSheetPanel"_s);
    m_panel->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps the background and the round corners off the labels and
    // buttons inside.
    m_panel->setStyleSheet(u"QWidget#languageSheetPanel { background: white; border-top-left-radius: 18px; "
                           "border-top-right-radius: 18px; }"_s);
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(12, 18, 12, 18);
    column->setSpacing(2);
    auto *title = new QLabel(l10n.tr().language(), m_panel);
    title->setFont(theme::font(16, QFont::Bold));
    title->setContentsMargins(12, 0, 12, 8);
    column->addWidget(title);

    auto addOption = [&](const std::optional<QString> &code, const QString &label) {
        auto *button = new QPushButton(label, m_panel);
        button->setObjectName(u"languageOption_"_s + code.value_or(u"system"_s));
        button->setProperty("variant", u"text"_s);
        // Two empty optionals compare equal, so having no current language marks the system entry.
        const bool selected = code == current;
        button->setStyleSheet(u"QPushButton { text-align: left; color: %1; padding: 12px; font-weight: %2; }"_s.arg(
            (selected ? theme::primary : theme::text).name(), selected ? u"600"_s : u"400"_s));
        if (selected) {
            button->setIcon(Icons::icon(Icons::Glyph::check, theme::primary, 20));
            button->setLayoutDirection(Qt::RightToLeft); // the check at the far end of the row
        }
        // `code` is captured by value: the reference may be to a temporary optional that is gone
        // when the click comes.
        connect(button, &QPushButton::clicked, this, [this, code] { this->choose(code); });
        column->addWidget(button);
    };
    addOption(std::nullopt, l10n.tr().systemDefault());
    for (const QString &code : AppLocalizationsDelegate::supportedLanguages())
        addOption(code, AppLocalizations::languageName(code));

    window->installEventFilter(this);
    setGeometry(window->rect());
}

void LanguageSheet::choose(const std::optional<QString> &languageCode)
{
    // WA_DeleteOnClose deletes the sheet later from the event loop, so m_choose can still be
    // called after close().
    close();
    if (m_choose)
        m_choose(languageCode);
}

// A press on the panel's empty parts is passed up to the sheet as well, so the position decides
// whether it counts as outside.
void LanguageSheet::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
}

void LanguageSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 90));
}

bool LanguageSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // Handing the event to the base class keeps it unconsumed, so the window still processes its
    // own resize.
    return QWidget::eventFilter(watched, event);
}

void LanguageSheet::resizeEvent(QResizeEvent *)
{
    // The panel fills narrow windows and is centred at 560 in wider ones: in a window of 800 × 600
    // a panel 300 high lands at x = 120, y = 300.
    const int width = qMin(this->width(), 560);
    const int height = m_panel->sizeHint().height();
    m_panel->setGeometry((this->width() - width) / 2, this->height() - height, width, height);
}

// The sheet belongs to the top-level window and deletes itself on closing, so a caller must not
// keep the returned pointer beyond that or delete it afterwards.
LanguageSheet *showLanguagePicker(QWidget *window, LocalizationContext &l10n, std::optional<QString> current,
                                  LanguageSheet::Choose choose)
{
    auto *sheet = new LanguageSheet(window->window(), l10n, std::move(current), std::move(choose));
    sheet->show();
    sheet->raise();
    return sheet;
}

} // namespace zevrin
