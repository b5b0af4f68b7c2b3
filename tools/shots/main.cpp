#include "features/home/home_screen.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/localization_context.h"
#include "root.h"
#include "shared_ui/brand_logo.h"
#include "shared_ui/icons.h"
#include "splash_screen.h"
#include "theme.h"

#ifdef ZEVRIN_SHOTS_UNLOCK
#include "shots_unlock.h"
#endif

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <functional>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

bool save(QWidget *widget, QSize size, const QString &path)
{
    widget->resize(size);
    widget->show();
    QApplication::processEvents();
    widget->resize(size); // after the first layout pass, with the real size hints
    QApplication::processEvents();
    const bool ok = widget->grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << '\n';
    widget->hide();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: zevrin-shots OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(u"."_s)) {
        QTextStream(stderr) << "cannot create " << out.path() << '\n';
        return 1;
    }
    theme::registerFonts();
    Icons::registerFont();

    BrandLogo::render(256, theme::primary, Qt::white).save(out.filePath(u"zevrin-256.png"_s));

    bool ok = true;
    for (const QString &language : AppLocalizationsDelegate::supportedLanguages()) {
        theme::apply(app, language);
        LocalizationContext l10n(language);
        const auto file = [&](const QString &name) { return out.filePath(language + u"-"_s + name + u".png"_s); };

        SplashScreen splash(l10n);
        ok = save(&splash, QSize(1280, 720), file(u"splash"_s)) && ok;

        const struct
        {
            const char *name;
            QSize size;
        } homes[] = {{"home-phone", {420, 820}}, {"home-compact", {900, 720}}, {"home-expanded", {1280, 720}}};
        for (const auto &shot : homes) {
            HomeScreen home(l10n, HomeScreen::Actions{.lock = [] {}, .hideGuide = [] { return false; }});
            ok = save(&home, shot.size, file(QString::fromLatin1(shot.name))) && ok;
        }
#ifdef ZEVRIN_SHOTS_UNLOCK
        ok = renderUnlockScreens(l10n, file, save) && ok;
#endif
    }
    return ok ? 0 : 1;
}
