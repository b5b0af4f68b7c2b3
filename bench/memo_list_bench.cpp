// The memo list as the user feels it, over a vault of 10,000 memos: one keystroke in the search
// field (filter, sort, model reset and the view's layout of the new rows), and opening a memo in
// the detail pane. Runs offscreen with the program's own screens and a real, open vault.
#include "base/blocking_wait.h"
#include "base/qt_single_shot_scheduler.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/util/clipboard_guard.h"
#include "core/util/clock.h"
#include "features/notes/memo_edit_screen.h"
#include "features/notes/notes_section.h"
#include "features/notes/password_list_screen.h"
#include "l10n/localization_context.h"
#include "ports/clipboard.h"
#include "ports/null_services.h"
#include "ports/qsettings_preferences_store.h"
#include "shared_ui/icons.h"
#include "shared_ui/theme.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"
#include "support/realistic_vault.h"

#include <QApplication>
#include <QListView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zevrin;

namespace {

// Drops whatever is copied and always reads back empty, so a run leaves the desktop's clipboard
// untouched.
class NoClipboard final : public Clipboard
{
public:
    void setSecretText(const QString &) override {}
    [[nodiscard]] QString text() const override { return {}; }
};

// Everything the screens need, built once. Members are destroyed in reverse order, so the section
// goes before the guard, controllers and services it was given, and the temporary folder goes
// last.
struct World
{
    QTemporaryDir home;
    std::unique_ptr<QSettingsPreferencesStore> preferences;
    NullSecureStore secureStore;
    NullUserVerifier verifier;
    BiometricService biometric{verifier};
    std::unique_ptr<VaultController> vault;
    std::unique_ptr<PrefsController> prefs;
    LocalizationContext l10n{QStringLiteral("en")};
    NoClipboard clipboard;
    QtSingleShotScheduler scheduler;
    ClipboardGuard guard{clipboard, scheduler};
    std::unique_ptr<NotesSection> section;
    // Ids of the imported memos in their import order; BM_OpenMemoInPane walks through them.
    QList<QString> ids;

    World()
    {
        // Has to come before the controller first looks for its data folder, so that the run works
        // in the temporary folder and not in the user's own vault. The preferences file below is
        // kept there too.
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        preferences = std::make_unique<QSettingsPreferencesStore>(home.filePath(QStringLiteral("prefs.ini")));
        vault = std::make_unique<VaultController>(VaultController::Services{.crypto = CryptoService::instance(),
                                                                            .secureStore = secureStore,
                                                                            .preferences = *preferences,
                                                                            .biometric = biometric,
                                                                            .clock = Clock::system()});
        // The order matters: the set-up leaves an open vault with a key, and the import needs one
        // to save into.
        blockingWait(vault->bootstrap());
        blockingWait(vault->setupMasterPassword(QStringLiteral("Bench-Passw0rd!"), QStringLiteral("benchhint")));
        const Vault sample = bench::makeRealisticVault(10'000, 0, 20250301);
        QList<PasswordEntry> memos = sample.passwords;
        for (PasswordEntry &memo : memos)
            memo.eventDate.reset(); // all of them in the list
        blockingWait(vault->importPasswords(memos));
        for (const PasswordEntry &memo : memos)
            ids << memo.id;
        prefs = std::make_unique<PrefsController>(*preferences);
        // File dialogs, links and attachments are null and both callbacks are empty; a benchmark
        // that drives one of them has to supply it here.
        section = std::make_unique<NotesSection>(NotesServices{.vault = *vault,
                                                               .prefs = *prefs,
                                                               .l10n = l10n,
                                                               .clipboard = guard,
                                                               .clock = Clock::system(),
                                                               .fileDialogs = nullptr,
                                                               .urlLauncher = nullptr,
                                                               .attachments = nullptr,
                                                               .authorize = {},
                                                               .lock = {}});
        // A fixed size keeps the number of visible rows and the drawn area the same between runs.
        // Handling the pending events here keeps the first show out of the timings.
        section->resize(1280, 800);
        section->show();
        QApplication::processEvents();
    }
};

// Built on the first call and shared by all benchmarks here. That call must come after main has
// made the QApplication, since widgets can't exist without one. The benchmarks call it before
// their loops, so the set-up isn't timed.
World &world()
{
    static World w;
    return w;
}

// Each entry extends the one before it, and the benchmark's argument is an index into the list.
// The last step adds three letters at once.
const QStringList &keystrokes()
{
    static const QStringList list{QStringLiteral("r"),    QStringLiteral("re"),    QStringLiteral("rec"),
                                  QStringLiteral("reco"), QStringLiteral("recov"), QStringLiteral("recovery")};
    return list;
}

// One keystroke: the query changes, the list is filtered and sorted, the model is reset and the
// view lays out the rows it now holds.
void BM_MemoListKeystroke(benchmark::State &state)
{
    PasswordListScreen *list = world().section->listScreen();
    const QString typed = keystrokes().at(state.range(0));
    // The text in the field before this keystroke: index 0 goes from the empty query to "r", index
    // 5 from "recov" to "recovery".
    const QString previous = state.range(0) == 0 ? QString() : keystrokes().at(state.range(0) - 1);
    for (auto _ : state) {
        state.PauseTiming();
        // Goes back to the earlier list, laid out, off the clock. Without this, every round after
        // the first would set a query that is already in place.
        list->setQuery(previous);
        list->listView()->doItemsLayout();
        state.ResumeTiming();
        list->setQuery(typed);
        // Lays the rows out at once; left to the view, that work could wait for the event loop and
        // escape the timing.
        list->listView()->doItemsLayout();
    }
    state.counters["shown"] = static_cast<double>(list->content().memos.size());
}
// Both ends are included, so the six runs match the six keystrokes; a longer list needs a higher
// end here.
BENCHMARK(BM_MemoListKeystroke)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Clearing the query brings all 10,000 memos back.
void BM_MemoListClearQuery(benchmark::State &state)
{
    PasswordListScreen *list = world().section->listScreen();
    for (auto _ : state) {
        state.PauseTiming();
        // Narrows the list again off the clock, so that each round has a query to clear.
        list->setQuery(QStringLiteral("recovery"));
        state.ResumeTiming();
        list->setQuery(QString());
        list->listView()->doItemsLayout();
    }
}
BENCHMARK(BM_MemoListClearQuery)->Unit(benchmark::kMillisecond);

// Opening a memo in the detail pane: the editor is built, filled and drawn once.
void BM_OpenMemoInPane(benchmark::State &state)
{
    World &w = world();
    PasswordListScreen *list = w.section->listScreen();
    int next = 0;
    for (auto _ : state) {
        // Takes a different memo each round and starts over after the last: with 10,000 ids, round
        // 10,001 opens the first again.
        list->openMemo(w.ids.at(next++ % w.ids.size()));
        // Fetched anew each round, because the previous editor was closed. The grab renders it to
        // a pixmap, which forces layout and painting without waiting for the event loop.
        MemoEditScreen *editor = list->paneEditor();
        (void)editor->grab();
        // Closing the memo is not part of what is measured.
        state.PauseTiming();
        list->clearSelection();
        QApplication::processEvents(); // lets the closed editor go
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMemoInPane)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed. A value
    // already set is kept, so the run can also be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Fonts can be registered only once the application exists, and must be there before the theme
    // is applied and the first benchmark builds the screens.
    theme::registerFonts();
    Icons::registerFont();
    theme::apply(app, QStringLiteral("en"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
