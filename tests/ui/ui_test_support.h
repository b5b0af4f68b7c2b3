#pragma once

#include "shared_ui/icons.h"
#include "shared_ui/theme.h"

#include <QApplication>

// Gives a test the application's own fonts, icons and theme, as the program has them.
inline void prepareUiTest()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    zevrin::theme::registerFonts();
    zevrin::Icons::registerFont();
    zevrin::theme::apply(*qApp, QStringLiteral("en"));
}
