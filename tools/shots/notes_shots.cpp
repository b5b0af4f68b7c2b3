/*
 * Writes the images of the notes area from a vault it fills itself. renderNotesScreens() first
 * deletes the memos for the blank state, then fillSampleVault() stores the categories and memos
 * that sampleFor() returns for the language, and gives one memo a change history. The screens that
 * follow read this one vault and the shared preferences, so the order of the blocks matters: the
 * later ones rely on the sample, the sort order and the stored rule set up before them. Memos
 * already in the vault are lost.
 */
#include "notes_shots.h"

#include "base/qt_single_shot_scheduler.h"
#include "core/util/clipboard_guard.h"
#include "core/util/clock.h"
#include "features/notes/memo_edit_screen.h"
#include "features/notes/memo_history_sheet.h"
#include "features/notes/notes_section.h"
#include "features/notes/password_list_screen.h"
#include "features/password_check/password_check_screen.h"
#include "features/password_rules/password_rule_screen.h"
#include "l10n/localization_context.h"
#include "platform/qt/qt_clipboard.h"
#include "shared_ui/category_manage_sheet.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"

#include <QApplication>
#include <QCoroTask>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

// The values are given by position, and an empty one can be written as {}. Since five of the six
// fields are strings, two swapped values would still compile.
struct SampleMemo
{
    QString title;
    QString note;
    QString password;
    QString url;
    QString userId;
    int category; // index into the categories, -1 for none
};

struct Sample
{
    QStringList categories;
    QList<SampleMemo> memos;
    // Search text for the two-pane shot. It has to occur in the sample beside it, as "bank" does
    // in the English tag #bank.
    QString query;
};

// Compares the language code exactly and returns the English sample for codes other than ko, ja
// and vi. The four samples share one pattern, six memos with categories 0, -1, 1, 2, -1 and 0, so
// the shots stay comparable between languages.
Sample sampleFor(const QString &language)
{
    if (language == u"ko") {
        return {{u"금융"_s, u"업무"_s, u"쇼핑"_s},
                {{u"마이뱅크 인터넷뱅킹"_s, u"공동인증서는 USB에 보관 #은행 #금융"_s, u"Sunny25@m"_s, u"mybank.co.kr"_s,
                  u"hong.gd"_s, 0},
                 {u"네이버"_s, u"카카오 계정으로 가입, 복구 메일은 회사 메일 #메일"_s, u"Blue!Sky24"_s, u"naver.com"_s,
                  u"honggd"_s, -1},
                 {u"회사 VPN"_s, u"OTP 분실 시 IT팀 내선 2040 #업무 #보안"_s, u"Vpn#2025q1"_s, {}, u"gd.hong"_s, 1},
                 {u"쿠팡"_s, u"애플 로그인으로 가입함 #쇼핑 #구독 #로켓와우 #생활"_s, u""_s, u"coupang.com"_s, {}, 2},
                 {u"넷플릭스"_s, u"가족 요금제, 매월 15일 결제"_s, u"Movie@night7"_s, u"netflix.com"_s, {}, -1},
                 {u"전기요금 고객번호"_s, u"고객번호 778-1201 #집 #공과금"_s, {}, {}, {}, 0}},
                u"은행"_s};
    }
    if (language == u"ja") {
        return {{u"金融"_s, u"仕事"_s, u"買い物"_s},
                {{u"マイバンク ネットバンキング"_s, u"ワンタイムパスワードはアプリで発行 #銀行 #金融"_s, u"Sunny25@m"_s,
                  u"mybank.co.jp"_s, u"taro.y"_s, 0},
                 {u"Gmail"_s, u"復旧用の電話番号は末尾42 #メール"_s, u"Blue!Sky24"_s, u"mail.google.com"_s,
                  u"taro.yamada"_s, -1},
                 {u"社内VPN"_s,
                  u"トークン紛失時は情報システム部へ #仕事 #セキュリティ"_s,
                  u"Vpn#2025q1"_s,
                  {},
                  u"t-yamada"_s,
                  1},
                 {u"楽天市場"_s, u"Apple IDで登録 #買い物 #ポイント #セール #日用品"_s, {}, u"rakuten.co.jp"_s, {}, 2},
                 {u"Netflix"_s, u"ファミリープラン、毎月15日に支払い"_s, u"Movie@night7"_s, u"netflix.com"_s, {}, -1},
                 {u"電気料金のお客様番号"_s, u"お客様番号 778-1201 #家 #公共料金"_s, {}, {}, {}, 0}},
                u"銀行"_s};
    }
    if (language == u"vi") {
        return {
            {u"Tài chính"_s, u"Công việc"_s, u"Mua sắm"_s},
            {{u"Ngân hàng MyBank"_s, u"Đăng nhập bằng vân tay trên điện thoại #nganhang #taichinh"_s, u"Sunny25@m"_s,
              u"mybank.vn"_s, u"nguyen.an"_s, 0},
             {u"Gmail cá nhân"_s, u"Số khôi phục kết thúc bằng 42 #email"_s, u"Blue!Sky24"_s, u"mail.google.com"_s,
              u"an.nguyen"_s, -1},
             {u"VPN công ty"_s,
              u"Mất token thì liên hệ phòng IT #congviec #baomat"_s,
              u"Vpn#2025q1"_s,
              {},
              u"an.nv"_s,
              1},
             {u"Shopee"_s, u"Đăng ký bằng Apple ID #muasam #khuyenmai #giadung #voucher"_s, {}, u"shopee.vn"_s, {}, 2},
             {u"Netflix"_s,
              u"Gói gia đình, thanh toán ngày 15 hằng tháng"_s,
              u"Movie@night7"_s,
              u"netflix.com"_s,
              {},
              -1},
             {u"Mã khách hàng tiền điện"_s, u"Mã KH 778-1201 #nha #hoadon"_s, {}, {}, {}, 0}},
            u"bank"_s};
    }
    return {
        {u"Finance"_s, u"Work"_s, u"Shopping"_s},
        {{u"MyBank online banking"_s, u"Card reader needed for transfers #bank #finance"_s, u"Sunny25@m"_s,
          u"mybank.example"_s, u"j.doe"_s, 0},
         {u"Gmail"_s, u"Recovery phone ends in 42 #mail"_s, u"Blue!Sky24"_s, u"mail.google.com"_s, u"jane.doe"_s, -1},
         {u"Company VPN"_s,
          u"Ask IT (ext. 2040) when the token is lost #work #security"_s,
          u"Vpn#2025q1"_s,
          {},
          u"jdoe"_s,
          1},
         {u"Amazon"_s, u"Signed up with Apple ID #shopping #prime #orders #gifts"_s, {}, u"amazon.com"_s, {}, 2},
         {u"Netflix"_s, u"Family plan, billed on the 15th"_s, u"Movie@night7"_s, u"netflix.com"_s, {}, -1},
         {u"Electricity account"_s, u"Customer no. 778-1201 #home #bills"_s, {}, {}, {}, 0}},
        u"bank"_s};
}

// Empties the vault, then builds the sample anew, so a second language does not add to the first.
// Memos go before categories, so none is left pointing to a removed category.
void fillSampleVault(VaultController &vault, const QString &language)
{
    const QList<PasswordEntry> memos = vault.vault().passwords; // a copy: deleting changes the vault
    for (const PasswordEntry &memo : memos)
        QCoro::waitFor(vault.deletePassword(memo.id));
    for (const MemoCategory &category : vault.categories())
        QCoro::waitFor(vault.deleteCategory(category.id));
    const Sample sample = sampleFor(language);
    QList<QString> ids;
    // Keeps the ids in the order of the names, so that category 2 of a sample memo finds the id of
    // the third name through ids.at(2). The result of addCategory() is dereferenced at once, so
    // each name must be one it accepts.
    for (const QString &name : sample.categories)
        ids << QCoro::waitFor(vault.addCategory(name))->id;
    for (const SampleMemo &s : sample.memos) {
        PasswordEntry memo = PasswordEntry::create(s.title, s.note, s.password, Timestamp::now());
        memo.url = s.url;
        memo.userId = s.userId;
        // -1 leaves the memo without a category; other values must be below the number of sample
        // categories, which is three.
        if (s.category >= 0)
            memo.categoryId = ids.at(s.category);
        QCoro::waitFor(vault.upsertPassword(memo));
    }
    // A change history on the first memo: its password was changed twice.
    const PasswordEntry first = vault.memosForList().first();
    QCoro::waitFor(vault.upsertPassword(first.copyWith({.password = u"Rainy24@m"_s}, Timestamp::now())));
    // Starts from the memo as it is now stored, not from `first`, which is a copy taken before the
    // previous change. This step also extends the address: mybank.example would become
    // mybank.example/login.
    QCoro::waitFor(vault.upsertPassword(vault.passwordById(first.id)->copyWith(
        {.password = u"Sunny25@m"_s, .url = first.url + u"/login"_s}, Timestamp::now())));
}

// Segment 0 keeps its defaults and segments 1 to 3 get one setting apiece. Nothing is stored here;
// the caller saves the rule for the rule screen.
PasswordRule sampleRule()
{
    PasswordRule rule;
    rule.base = u"sunny"_s;
    rule.upperPos = CasePos::front;
    rule.segments[1].digitMode = DigitMode::mmyy;
    rule.segments[2].symbol = u"!"_s;
    rule.segments[3].siteLen = 2;
    return rule;
}

} // namespace

bool renderNotesScreens(VaultController &vault, PrefsController &prefs, LocalizationContext &l10n,
                        const std::function<QString(const QString &)> &file,
                        bool (*save)(QWidget *, QSize, const QString &))
{
    bool ok = true;
    QtClipboard clipboard;
    QtSingleShotScheduler scheduler;
    ClipboardGuard guard(clipboard, scheduler);
    // The vault, preferences and clipboard guard are shared by the screens below. The guard and
    // what it uses are declared first, so they outlive the screens.
    NotesServices services{.vault = vault,
                           .prefs = prefs,
                           .l10n = l10n,
                           .clipboard = guard,
                           .clock = Clock::system(),
                           .fileDialogs = nullptr,
                           .urlLauncher = nullptr,
                           .attachments = nullptr,
                           .authorize = {},
                           .lock = {}};
    {
        // The first minutes: no memo yet, in the wide window a new user most often starts in.
        const QList<PasswordEntry> memos = vault.vault().passwords;
        for (const PasswordEntry &memo : memos)
            QCoro::waitFor(vault.deletePassword(memo.id));
        NotesSection section(services);
        ok = save(&section, QSize(1280, 720), file(u"notes-empty"_s)) && ok;
    }
    fillSampleVault(vault, l10n.languageCode());
    QCoro::waitFor(vault.savePasswordRule(sampleRule()));
    const QString query = sampleFor(l10n.languageCode()).query;
    // The samples are stored within moments of one another, so sorting by title gives a steadier
    // order than sorting by time.
    prefs.setMemoSort(EntrySort::titleAsc);
    {
        prefs.setMemoGrid(false);
        NotesSection section(services);
        ok = save(&section, QSize(420, 820), file(u"notes-list"_s)) && ok;
        prefs.setMemoGrid(true);
        ok = save(&section, QSize(700, 720), file(u"notes-grid"_s)) && ok;
        prefs.setMemoGrid(false);
    }
    {
        NotesSection section(services);
        section.resize(1280, 720);
        section.show();
        QApplication::processEvents();
        PasswordListScreen *list = section.listScreen();
        const PasswordEntry first = vault.memosForList().first();
        list->setQuery(query);
        list->openMemo(first.id);
        ok = save(&section, QSize(1280, 720), file(u"notes-two-pane"_s)) && ok;
    }
    // Read after the sample was filled in, so that the editor and the history sheet get a memo
    // with its final contents.
    const PasswordEntry first = vault.memosForList().first();
    {
        MemoEditScreen editor(services, nullptr, first, QString());
        editor.openPanel(MemoEditScreen::Panel::event);
        ok = save(&editor, QSize(720, 1100), file(u"memo-editor"_s)) && ok;
    }
    {
        MemoHistorySheet sheet(l10n, guard, first.history, {});
        ok = save(&sheet, QSize(440, 360), file(u"memo-history"_s)) && ok;
    }
    {
        CategoryManageSheet sheet(l10n, vault);
        ok = save(&sheet, QSize(440, 480), file(u"category-sheet"_s)) && ok;
    }
    {
        PasswordRuleScreen screen(vault, l10n, Clock::system());
        ok = save(&screen, QSize(640, 980), file(u"password-rule"_s)) && ok;
    }
    {
        // A second memo with the first one's password, so that the check shows a reuse.
        PasswordEntry twin = PasswordEntry::create(first.title + u" 2"_s, {}, first.password, Timestamp::now());
        twin.url = u"example.com"_s;
        QCoro::waitFor(vault.upsertPassword(twin));
        PasswordCheckScreen screen(vault, l10n, Clock::system());
        // The result arrives through the event loop, so the grab has to wait for ready().
        // WaitForMoreEvents sleeps until something arrives instead of spinning.
        while (!screen.ready())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ok = save(&screen, QSize(520, 720), file(u"password-check"_s)) && ok;
        // The twin is removed so that shots taken later from the same vault do not include it.
        QCoro::waitFor(vault.deletePassword(twin.id));
    }
    // Sets a fixed order, not the one found on entry; the grid was already switched off above.
    prefs.setMemoSort(EntrySort::updatedDesc);
    return ok;
}

} // namespace zevrin
