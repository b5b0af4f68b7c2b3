/*
 * Supplies the Japanese wording for the settings screens as overrides of the SettingsTexts
 * interface, so calling code can work through the base type without knowing the language. Each
 * method builds its QString on the spot and returns it by value; no state is kept between calls,
 * so they can be made in any order. Fixed wording is a bare literal, while variable wording either
 * appends the argument at the end or fills numbered placeholders through QString::arg. The
 * Japanese is written as raw characters, so the file must stay UTF-8 and be compiled as UTF-8, or
 * the labels come out garbled.
 */
#pragma once

#include "l10n/settings/settings_texts.h"

namespace zevrin {

// The override on each method makes the compiler reject this class if a signature in SettingsTexts
// changes, so a renamed or retyped text has to be changed here in the same step. The class adds no
// data members, and its methods are const, so one instance can serve many callers.
class SettingsTextsJa : public SettingsTexts
{
public:
    QString settingsTitle() const override { return QStringLiteral("設定"); }
    QString sectionGeneral() const override { return QStringLiteral("一般"); }
    QString dontShowGuides() const override { return QStringLiteral("ガイドを表示しない"); }
    QString lunarDates() const override { return QStringLiteral("カレンダーに旧暦を表示"); }
    QString lunarDatesSubtitle() const override { return QStringLiteral("予定のカレンダーに旧暦の日付を表示します"); }
    QString sectionSecurity() const override { return QStringLiteral("セキュリティ"); }
    QString biometricUnlock() const override { return QStringLiteral("生体認証でロック解除"); }
    QString biometricAvailable() const override { return QStringLiteral("端末の生体認証ですばやくロック解除します"); }
    QString biometricUnsupported() const override { return QStringLiteral("この端末は生体認証に対応していません"); }
    QString registerBiometrics() const override { return QStringLiteral("生体認証の登録"); }
    QString biometricFailed() const override { return QStringLiteral("生体認証を登録できませんでした"); }
    QString changeMasterPassword() const override { return QStringLiteral("マスターパスワードの変更"); }
    QString currentMasterPassword() const override { return QStringLiteral("現在のマスターパスワード"); }
    QString currentPasswordMessage() const override
    {
        return QStringLiteral("変更するには現在のパスワードを入力してください。");
    }
    QString newMasterPassword() const override { return QStringLiteral("新しいマスターパスワード"); }
    // The minimum of 8 characters is part of the sentence and not an argument. If the accepted
    // length changes, this text has to be edited by hand to keep matching it.
    QString newPasswordMessage() const override
    {
        return QStringLiteral("新しいパスワードを入力してください（8文字以上）。");
    }
    QString masterPasswordChanged() const override { return QStringLiteral("マスターパスワードを変更しました"); }
    QString currentPasswordIncorrect() const override { return QStringLiteral("現在のパスワードが正しくありません"); }
    // The error is appended after a full-width colon, which needs no space after it in Japanese.
    // An empty error leaves the sentence ending in the bare colon.
    QString changeFailed(const QString &error) const override { return QStringLiteral("変更に失敗しました：") + error; }
    // Covers a half-finished result: the master password is already changed, but the automatic
    // backup still has its old one. The text therefore asks the user to switch automatic backup
    // off and on instead of changing the password again. The error follows directly after the
    // closing full stop, with no separator.
    QString changedButAutoBackupNot(const QString &error) const override
    {
        return QStringLiteral("マスターパスワードは変更しましたが、自動バックアップのパスワードを更新できませんでした。"
                              "自動バックアップを一度オフにしてからオンにしてください。") +
               error;
    }
    QString editHint() const override { return QStringLiteral("パスワードのヒントを編集"); }
    QString save() const override { return QStringLiteral("保存"); }
    QString hintSaved() const override { return QStringLiteral("パスワードのヒントを保存しました"); }
    QString passwordRule() const override { return QStringLiteral("パスワードのルール"); }
    QString passwordRuleSubtitle() const override
    {
        return QStringLiteral("自分のルールを決めてパスワードの候補を受け取ります");
    }
    QString twoFactor() const override { return QStringLiteral("2段階認証"); }
    QString twoFactorSubtitle() const override { return QStringLiteral("パスワードをそのまま表示するときに必要です"); }
    QString autoLock() const override { return QStringLiteral("自動ロック"); }
    QString immediately() const override { return QStringLiteral("すぐに"); }
    QString off() const override { return QStringLiteral("オフ"); }
    QString sectionBackup() const override { return QStringLiteral("バックアップと復元"); }
    QString exportBackup() const override { return QStringLiteral("暗号化バックアップのエクスポート"); }
    QString exportBackupSubtitle() const override
    {
        return QStringLiteral(".zevrinファイルを作成してiCloudやGoogle Driveなどに保存します");
    }
    QString setBackupPassword() const override { return QStringLiteral("バックアップのパスワードを設定"); }
    // Tells the user that this password may differ from the master password. That sets manual
    // export apart from automatic backup and from the backup kept during a reset, whose messages
    // both say the master password is used, so the three texts can't be swapped.
    QString backupPasswordMessage() const override
    {
        return QStringLiteral("このパスワードでバックアップファイルを暗号化します。復元するときに必要なので、大切に保管"
                              "してください。（マスターパスワードと異なっていてもかまいません。）");
    }
    QString backupSaved() const override { return QStringLiteral("バックアップを保存しました。"); }
    QString backupFailed(const QString &error) const override
    {
        return QStringLiteral("バックアップに失敗しました：") + error;
    }
    QString backupShareText() const override { return QStringLiteral("ゼブリンの暗号化バックアップ"); }
    QString restoreSubtitle() const override
    {
        return QStringLiteral("別の端末の.zevrinファイルを読み込みます（現在のデータは置き換えられます）");
    }
    QString restoreConfirm() const override
    {
        return QStringLiteral(
            "復元すると、この端末の現在のデータはすべてバックアップの内容に置き換えられます。続けますか？");
    }
    QString continueLabel() const override { return QStringLiteral("続ける"); }
    QString restoreAuthTitle() const override { return QStringLiteral("復元の認証"); }
    QString restoreAuthMessage() const override
    {
        return QStringLiteral("バックアップの作成時に使ったパスワードを入力してください。");
    }
    QString restoreComplete() const override { return QStringLiteral("復元が完了しました"); }
    QString autoBackup() const override { return QStringLiteral("自動バックアップ（1日1回）"); }
    // Ties the daily run to unlocking the app, not to a clock time, so the wording has to follow
    // if the trigger changes. The label in autoBackup() repeats the once-a-day part.
    QString autoBackupSubtitle() const override { return QStringLiteral("ロック解除時に1日1回この端末に保存します"); }
    QString autoBackupPasswordMessage() const override
    {
        return QStringLiteral("自動バックアップはマスターパスワードで暗号化されます。確認のため入力してください。");
    }
    QString autoBackupFolder() const override { return QStringLiteral("自動バックアップのフォルダ"); }
    QString folderInaccessible() const override
    {
        return QStringLiteral("フォルダにアクセスできません。もう一度選択してください");
    }
    QString chooseAFolder() const override { return QStringLiteral("フォルダを選択してください"); }
    QString chooseFolder() const override { return QStringLiteral("フォルダを選択"); }
    QString backUpNow() const override { return QStringLiteral("今すぐバックアップ"); }
    QString lastAutoBackup(const QString &value) const override
    {
        return QStringLiteral("前回の自動バックアップ：") + value;
    }
    QString notRunYet() const override { return QStringLiteral("まだ実行していません"); }
    // The 15 is fixed text, not a value passed in, so it must be kept equal to the number of
    // backups that are really retained. A mismatch would mislead users about which files get
    // deleted.
    QString keepsRecent() const override
    {
        return QStringLiteral("最新の15件を残し、それより古いバックアップは削除します");
    }
    QString statusBackingUp() const override { return QStringLiteral("バックアップ中"); }
    QString statusDone() const override { return QStringLiteral("完了"); }
    QString statusFailed() const override { return QStringLiteral("失敗"); }
    QString backupPasswordRequired() const override { return QStringLiteral("バックアップのパスワードが必要です"); }
    QString exportAttachments() const override { return QStringLiteral("すべての添付ファイルをエクスポート"); }
    QString exportAttachmentsSubtitle() const override
    {
        return QStringLiteral("すべての添付ファイルを元のファイルのままフォルダに保存します");
    }
    QString csvImport() const override { return QStringLiteral("メモの一括インポート（CSV）"); }
    QString csvImportSubtitle() const override { return QStringLiteral("CSVファイルのメモをまとめて追加します"); }
    QString downloadSample() const override { return QStringLiteral("サンプルをダウンロード"); }
    QString couldNotReadCsv() const override { return QStringLiteral("CSVファイルを読み込めませんでした"); }
    QString noValidRows() const override { return QStringLiteral("インポートできる行がありません"); }
    // Each arg() call replaces the lowest-numbered placeholder still left, so the calls must stay
    // in the order rows, valid, errors. With 10, 8 and 2 the result is "全10行・有効8行・エラー2件". A
    // translation may move the placeholders around in the sentence, as long as their numbers keep
    // these meanings.
    QString csvCounts(int rows, int valid, int errors) const override
    {
        return QStringLiteral("全%1行・有効%2行・エラー%3件").arg(rows).arg(valid).arg(errors);
    }
    QString errorsHeading() const override { return QStringLiteral("エラー"); }
    QString plaintextWarning() const override
    {
        // The break falls inside the word for "file". Adjacent literals are joined with nothing
        // between them, so a space added at the break would show up in the middle of the word.
        return QStringLiteral("CSVには暗号化されていないパスワードが含まれている場合があります。インポート後は元のファ"
                              "イルを確実に削除してください。");
    }
    // Japanese doesn't change the noun for number, so one string serves 0, 1 or many: a count of 1
    // gives "1件をインポート".
    QString importCount(int count) const override { return QStringLiteral("%1件をインポート").arg(count); }
    QString cp949Warning(int count) const override
    {
        return QStringLiteral("このファイルはUTF-8ではないため、韓国語（CP949）として読み込みました。読み取れない文字%"
                              "1個が�で表示されます。メモを確認するか、ファイルをUTF-"
                              "8で保存してからもう一度インポートしてください。")
            .arg(count);
    }
    // Tells the user to start typing on row 2, which fits only while the sample has exactly one
    // row above the entries.
    QString sampleSaved() const override
    {
        return QStringLiteral("サンプルを保存しました（2行目から入力してください）");
    }
    QString couldNotExport() const override { return QStringLiteral("ファイルをエクスポートできませんでした。"); }
    QString resetErase() const override { return QStringLiteral("アプリのリセット／消去"); }
    QString resetEraseSubtitle() const override { return QStringLiteral("データを残して消去するか、すべて消去します"); }
    QString howToErase() const override { return QStringLiteral("どのように消去しますか？"); }
    QString keepDataErase() const override { return QStringLiteral("データを残して消去"); }
    // Describes the order the user should expect: the backup is saved first, the app is reset, and
    // the data comes back after reinstalling by entering the master password.
    QString keepDataEraseSubtitle() const override
    {
        return QStringLiteral("先にバックアップを保存し、再インストール後にマスターパスワードで復元します");
    }
    QString eraseEverything() const override { return QStringLiteral("すべて消去"); }
    QString eraseEverythingSubtitle() const override
    {
        return QStringLiteral("すべてのデータと鍵を完全に削除します（元に戻せません）");
    }
    QString eraseEverythingConfirm() const override
    {
        return QStringLiteral("すべてのデータを完全に消去しますか？元に戻せません。");
    }
    QString keptBackupMessage() const override
    {
        return QStringLiteral("残すバックアップはマスターパスワードで暗号化されます。");
    }
    QString backupSavedResetting() const override
    {
        return QStringLiteral("バックアップを保存しました。アプリをリセットします。");
    }
    // Promises that nothing has been erased, so it is true only when shown before any deletion has
    // begun. It belongs to the case where the chosen backup location lies inside the data folder
    // that the reset would remove.
    QString destinationErased() const override
    {
        return QStringLiteral("アプリのデータフォルダ内に保存したバックアップは、消去時に一緒に削除されます。"
                              "データフォルダ以外の場所を選択してください。何も消去していません。");
    }
    QString sectionCloud() const override { return QStringLiteral("クラウド自動バックアップ"); }
    QString googleDrive() const override { return QStringLiteral("Google Drive"); }
    QString cloudNotSetUp() const override
    {
        return QStringLiteral("このビルドではデスクトップのサインインがまだ設定されていません");
    }
    QString sectionPasquet() const override { return QStringLiteral("Pasquet（ブラウザ保管庫）"); }
    QString pasquetServer() const override { return QStringLiteral("Pasquetローカルサーバー"); }
    QString pasquetOff() const override
    {
        return QStringLiteral("オフ：データはこの端末にだけ保存され、どのサーバーにも送信されません");
    }
    QString pasquetRunning() const override
    {
        return QStringLiteral("実行中：ブラウザでサイトのショートカットを開き、ログインIDやパスワードをコピーできます");
    }
    // The port number is written into the sentence here and twice more in portTakenAtStart(), so a
    // change of port means editing both methods. This version calls another program only a
    // possible cause.
    QString portTaken() const override
    {
        return QStringLiteral("ポート8787を使用できません。別のプログラムが使用している可能性があります。");
    }
    QString openPasquet() const override { return QStringLiteral("ブラウザでPasquetを開く"); }
    QString startWithApp() const override { return QStringLiteral("アプリと同時に起動"); }
    QString sectionAbout() const override { return QStringLiteral("このアプリについて"); }
    QString aboutTagline() const override { return QStringLiteral("端末内のみ・サーバーなし・エンドツーエンド暗号化"); }
    QString emailDeveloper() const override { return QStringLiteral("開発者にメールを送る"); }
    QString version() const override { return QStringLiteral("バージョン"); }
    QString licenses() const override { return QStringLiteral("オープンソースライセンス"); }
    QString externalLink() const override { return QStringLiteral("外部リンク"); }
    QString teamCaption(const QString &value) const override
    {
        return QStringLiteral("ゼブリンを作ったチーム・") + value;
    }
    QString companyCaption() const override { return QStringLiteral("当社のほかのサービスもご覧ください"); }
    QString sectionApp() const override { return QStringLiteral("アプリ"); }
    // Returns a label and ends nothing. Inside this class an unqualified exit() means this method,
    // not the C library function. Likewise connect() and disconnect() below only return button
    // wording.
    QString exit() const override { return QStringLiteral("終了"); }
    QString exitSubtitle() const override { return QStringLiteral("保管庫をロックしてアプリを終了します"); }
    QString exitConfirm() const override
    {
        return QStringLiteral("保管庫をロックしてアプリを終了します。続けますか？");
    }
    QString noLicenses() const override { return QStringLiteral("このビルドにはライセンス文書が含まれていません。"); }
    QString licenseName(const QString &spdx) const override { return QStringLiteral("ライセンス：%1").arg(spdx); }
    QString licenseTextAt(const QString &path) const override { return QStringLiteral("ライセンス全文：%1").arg(path); }
    QString lunarCalendarKind() const override { return QStringLiteral("旧暦の基準"); }
    QString lunarChinese() const override { return QStringLiteral("中国の旧暦"); }
    QString lunarKorean() const override { return QStringLiteral("韓国の旧暦"); }
    QString lunarVietnamese() const override { return QStringLiteral("ベトナムの旧暦"); }
    QString cloudAutoBackup() const override { return QStringLiteral("自動バックアップ"); }
    QString cloudAutoBackupSubtitle() const override
    {
        return QStringLiteral("オンにすると、暗号化したバックアップを自分のクラウドにアップロードします");
    }
    QString notConnected() const override { return QStringLiteral("未接続"); }
    QString disconnect() const override { return QStringLiteral("接続解除"); }
    QString connect() const override { return QStringLiteral("接続"); }
    QString uploadNow() const override { return QStringLiteral("今すぐアップロード"); }
    QString never() const override { return QStringLiteral("なし"); }
    QString statusUploading() const override { return QStringLiteral("アップロード中…"); }
    QString statusSuccess() const override { return QStringLiteral("成功"); }
    QString restoreFromCloud() const override { return QStringLiteral("クラウドから復元"); }
    QString enableCloudTitle() const override { return QStringLiteral("クラウド自動バックアップを有効にする"); }
    QString enableCloudText() const override
    {
        // The space at the end of this literal is needed, because the join would otherwise run the
        // two words of the service name together.
        return QStringLiteral("暗号化したバックアップファイルを自分のクラウド（Google "
                              "Drive）にアップロードします。ゼブリンは独自のサーバーを使わず、データは暗号化された状態"
                              "でのみ送信されます。続けますか？");
    }
    QString enable() const override { return QStringLiteral("有効にする"); }
    QString couldntConnect() const override { return QStringLiteral("アカウントに接続できませんでした"); }
    QString noCloudBackups() const override { return QStringLiteral("クラウドにバックアップがありません"); }

    // The limit comes in as an argument, so this text follows the caller's value: 50 gives "50MB".
    // The placeholder is followed by a letter; arg() also reads two-digit placeholders, so a digit
    // right after %1 would be taken as part of its number.
    QString vaultTooLargeForBackup(int limitMb) const override
    {
        return QStringLiteral(
                   "保管庫が大きすぎるためバックアップできません。メモとアーカイブの本文が%1MBを超えています。"
                   "一部を短くするか削除してから、もう一度お試しください。")
            .arg(limitMb);
    }
    QString damagedAttachmentTitle() const override { return QStringLiteral("破損した添付ファイル"); }
    // The file name is inserted by a single arg() call, and inserted text isn't scanned again. A
    // name such as "a%1.pdf" therefore appears unchanged; a second chained arg() would replace the
    // %1 inside it.
    QString damagedAttachmentQuestion(const QString &fileName) const override
    {
        return QStringLiteral(
                   "添付ファイル「%1」を読み込めません（ファイルが破損しています）。読み込めない添付ファイルを"
                   "除いて、ほかをすべてバックアップしますか？")
            .arg(fileName);
    }
    QString backUpWithoutDamaged() const override { return QStringLiteral("除いてバックアップ"); }
    // Takes one string, so several file names must already be joined when they are passed in.
    QString backupSavedLeftOut(const QString &fileNames) const override
    {
        return QStringLiteral("バックアップを保存しました。破損した添付ファイルは含まれていません：%1").arg(fileNames);
    }
    // Uses a placeholder because a closing bracket follows the names. It opens with the same word
    // as statusDone(), so a run that skipped damaged files still reads as completed.
    QString statusDoneLeftOut(const QString &fileNames) const override
    {
        return QStringLiteral("完了（破損した添付ファイルを除外：%1）").arg(fileNames);
    }
    // The Japanese comma takes no space after it, so two joined names read "a.pdf、b.png".
    QString listSeparator() const override { return QStringLiteral("、"); }
    // Reports the upload as successful even though removing older backups failed, which keeps it
    // distinct from statusFailed(): a new backup does exist in the cloud.
    QString statusUploadedOldKept() const override
    {
        return QStringLiteral("アップロードしました。古いバックアップは削除できませんでした");
    }
    QString statusKeyringTimedOut() const override
    {
        return QStringLiteral("失敗：システムのキーリングが1分以内に応答しませんでした。"
                              "キーリングのロックを解除してから、もう一度お試しください。");
    }
    QString pasquetLocksWithApp() const override
    {
        return QStringLiteral("ゼブリンをロックすると、ブラウザのページもロックされます。"
                              "その後はマスターパスワードをもう一度入力する必要があります。");
    }
    // States as fact that another program holds the port, unlike portTaken(). It warns against
    // typing the master password because a page opened at that address would come from the other
    // program, so the warning should survive any rewording.
    QString portTakenAtStart() const override
    {
        return QStringLiteral(
            "ブラウザからのアクセスを開始できませんでした。別のプログラムがポート8787を使用しています。http://"
            "127.0.0.1:8787のページはゼブリンのものではないため、マスターパスワードを入力しないでください。");
    }
    QString portTakenNotificationTitle() const override
    {
        return QStringLiteral("ゼブリンのブラウザからのアクセスを開始できませんでした");
    }
    // Names the switch to turn on by the exact wording of biometricUnlock(). If that label
    // changes, this sentence has to change too, or users will look for a setting that isn't there.
    QString twoFactorOffSubtitle() const override
    {
        return QStringLiteral(
            "オフ：パスワードは確認なしで表示されます。確認を求めるには生体認証でロック解除をオンにしてください");
    }
    // Points to the conditions "above", so it makes sense only when displayed below the list of
    // password rules.
    QString masterPasswordRulesNotMet() const override
    {
        return QStringLiteral("このパスワードを使うには、上の条件をすべて満たしてください。");
    }
    // Lists what the kept backup contains and which settings must be set up again after restoring.
    // Both lists are plain text, so they need updating whenever the backup's contents change.
    QString keptBackupLeavesOut() const override
    {
        return QStringLiteral(
            "バックアップにはメモ、予定、アーカイブ、カテゴリが含まれます。パスワードのヒント、自動バックアップ、クラウ"
            "ドバックアップ、ブラウザからのアクセスの設定は含まれないため、復元後にもう一度設定してください。");
    }
};

} // namespace zevrin
