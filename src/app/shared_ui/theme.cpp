/*
 * Builds the application's look from the color constants in theme.h: a palette for what Qt draws
 * itself, and a style sheet whose @ placeholders are filled with the same colors. apply() installs
 * style, palette, font and sheet on the QApplication, and font() derives single fonts from the one
 * installed there. apply() does not call registerFonts(), so the bundled weights have to be
 * registered separately.
 */
#include "shared_ui/theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleFactory>

using namespace Qt::StringLiterals;

namespace zevrin::theme {

namespace {

// Gives the #rrggbb form a style sheet understands: primary becomes #4f46e5. An alpha value would
// be dropped.
QString hex(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

QPalette palette()
{
    QPalette p;
    p.setColor(QPalette::Window, pageBackground);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, surface);
    p.setColor(QPalette::AlternateBase, pageBackground);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, secondaryText);
    p.setColor(QPalette::Button, surface);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, primary);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, primary);
    p.setColor(QPalette::ToolTipBase, text);
    p.setColor(QPalette::ToolTipText, Qt::white);
    // setColor() without a group fills the active, inactive and disabled groups alike, so the
    // disabled entries must come last or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::Text, secondaryText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, secondaryText);
    p.setColor(QPalette::Disabled, QPalette::WindowText, secondaryText);
    return p;
}

} // namespace

bool registerFonts()
{
    bool all = true;
    for (const auto weight : {u"Regular", u"Medium", u"SemiBold", u"Bold", u"ExtraBold"}) {
        const QString path = u":/zevrin/fonts/Pretendard-"_s + QStringView(weight) + u".otf"_s;
        // The load stands left of && so that it runs even after an earlier weight has failed; with
        // the operands swapped, the first failure would skip the remaining weights.
        // addApplicationFont() gives -1 on failure.
        all = QFontDatabase::addApplicationFont(path) >= 0 && all;
    }
    return all;
}

QStringList fontFamilies(const QString &languageCode)
{
    // Just the exact code "ja" puts the Japanese face first; every other code, an empty one
    // included, gets the Korean order.
    if (languageCode == u"ja")
        return {QString::fromLatin1(fontFamily), u"Noto Sans CJK JP"_s, u"Noto Sans CJK KR"_s};
    return {QString::fromLatin1(fontFamily), u"Noto Sans CJK KR"_s, u"Noto Sans CJK JP"_s};
}

QFont font(qreal pixelSize, QFont::Weight weight)
{
    QFont f = QApplication::font();
    // The size is in pixels, rounded and kept at 1 or more because Qt rejects a pixel size of 0:
    // 12.4 gives 12 and 0.3 gives 1.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(weight);
    return f;
}

// The variant, role and box selectors match dynamic properties, so a widget whose property changes
// after it was styled must be polished again to take the new look.
QString styleSheet()
{
    // A focused tool button swaps 2px of its 4px padding for a 2px border, which keeps its content
    // in place.
    QString css = uR"(
QWidget#page { background: @page; }
QLineEdit {
    background: @surface; color: @text; border: 1px solid @outline; border-radius: 10px;
    padding: 9px 12px; selection-background-color: @primary; lineedit-password-character: 8226;
}
QLineEdit:focus { border: 1.5px solid @primary; }
QPushButton {
    background: @surface; color: @text; border: 1px solid @outline; border-radius: 10px;
    padding: 9px 16px;
}
QPushButton:hover { background: @primarySurface; }
QPushButton:disabled { color: @secondary; }
QPushButton[variant="primary"] {
    background: @primary; color: white; border: none; font-weight: 600;
}
QPushButton[variant="primary"]:hover { background: #4338CA; }
QPushButton[variant="primary"]:disabled { background: #B7B3F3; color: white; }
QPushButton[variant="danger"] { background: @error; color: white; border: none; font-weight: 600; }
QPushButton[variant="danger"]:disabled { background: #F0B4A9; color: white; }
QPushButton[variant="text"] { background: transparent; border: none; color: @primary; padding: 6px 8px; }
QPushButton[variant="text"]:hover { background: @primarySurface; }
QPushButton[variant="link"] {
    background: transparent; border: none; color: @secondary; text-decoration: underline; padding: 4px;
}
QToolButton { background: transparent; border: none; border-radius: 8px; padding: 4px; }
QToolButton:hover { background: @primarySurface; }
QToolButton:focus { border: 2px solid @primary; padding: 2px; }
QScrollArea { background: transparent; border: none; }
QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; }
QScrollBar::handle:vertical { background: #C9CCD4; border-radius: 3px; min-height: 32px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }
QScrollArea > QWidget > QWidget { background: transparent; }
QLabel[role="secondary"] { color: @secondary; }
QLabel[role="fieldLabel"] { color: @text; font-weight: 600; }
QFrame[box="error"] { background: @errorSurface; border-radius: 10px; }
QFrame[box="warning"] { background: @warningSurface; border-radius: 10px; }
QFrame[box="highlight"] { background: @primarySurface; border-radius: 12px; }
QFrame[box="card"] { background: @surface; border: 1px solid @outline; border-radius: 14px; }
QLabel[box="error"] { color: @error; }
QLabel[box="warning"] { color: @warningText; }
QDialog { background: @surface; }
QToolTip { background: @text; color: white; border: none; padding: 4px 8px; }
)"_s;
    // The order matters where one placeholder begins another: replacing @primary first would turn
    // @primarySurface into "#4f46e5Surface". The same holds for @errorSurface before @error.
    css.replace(u"@page"_s, hex(pageBackground))
        .replace(u"@surface"_s, hex(surface))
        .replace(u"@text"_s, hex(text))
        .replace(u"@outline"_s, hex(outline))
        .replace(u"@primarySurface"_s, hex(primarySurface))
        .replace(u"@primary"_s, hex(primary))
        .replace(u"@secondary"_s, hex(secondaryText))
        .replace(u"@errorSurface"_s, hex(errorSurface))
        .replace(u"@error"_s, hex(error))
        .replace(u"@warningSurface"_s, hex(warningSurface))
        .replace(u"@warningText"_s, hex(warningText));
    return css;
}

void apply(QApplication &app, const QString &languageCode)
{
    app.setStyle(QStyleFactory::create(u"Fusion"_s));
    app.setPalette(palette());
    QFont base = app.font();
    base.setFamilies(fontFamilies(languageCode));
    base.setPixelSize(14);
    app.setFont(base);
    app.setStyleSheet(styleSheet());
}

} // namespace zevrin::theme
