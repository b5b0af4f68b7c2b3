/*
 * Supplies the Japanese archive wording behind the ArchiveTexts interface. Nouns have no plural
 * form, so no text branches on its number; a counter word follows the digits instead. Most
 * variable texts are joined with +, and attachmentsCount fills a %1 template, with the same kind
 * of result. The class keeps no state between calls.
 */
#pragma once

#include "l10n/archive/archive_texts.h"

namespace zevrin {

// Japanese.
class ArchiveTextsJa final : public ArchiveTexts
{
public:
    QString searchHint() const override { return QStringLiteral("タイトル・説明を検索"); }
    QString clear() const override { return QStringLiteral("クリア"); }
    QString infoBox() const override
    {
        // No blank is needed where the two literals meet, because Japanese does not separate words
        // with spaces. The size, the formats and the number 5 are part of the sentence and have to
        // agree with the other languages.
        return QStringLiteral("登録画面のスクリーンショット、契約書、書類を保管します。1ファイル最大10MB、"
                              "対応形式はPDF、JPG、PNG、ZIP、RARの5種類のみです。");
    }
    QString filterAll() const override { return QStringLiteral("すべて"); }
    QString filterImages() const override { return QStringLiteral("画像"); }
    QString filterDocuments() const override { return QStringLiteral("書類"); }
    // Says "compressed files", not the アーカイブ used for the items of the section, so that the filter
    // for ZIP and RAR is not mistaken for the section itself.
    QString filterArchives() const override { return QStringLiteral("圧縮ファイル"); }
    QString countResults(int count) const override { return QString::number(count) + QStringLiteral("件の結果"); }
    // The number sits between a prefix and a counter, so the text has two fixed parts: 12 gives
    // "全12件".
    QString countTotal(int count) const override
    {
        return QStringLiteral("全") + QString::number(count) + QStringLiteral("件");
    }
    QString noItemsSaved() const override { return QStringLiteral("保存された項目はありません"); }
    // arg() replaces %1 with plain digits and no grouping, just as QString::number would: 3 gives
    // "添付3件".
    QString attachmentsCount(int count) const override { return QStringLiteral("添付%1件").arg(count); }
    QString add() const override { return QStringLiteral("追加"); }
    QString addArchiveItem() const override { return QStringLiteral("アーカイブ項目を追加"); }
    QString editArchiveItem() const override { return QStringLiteral("アーカイブ項目を編集"); }
    QString deleteAction() const override { return QStringLiteral("削除"); }
    QString save() const override { return QStringLiteral("保存"); }
    QString back() const override { return QStringLiteral("戻る"); }
    QString description() const override { return QStringLiteral("説明"); }
    QString category() const override { return QStringLiteral("カテゴリ"); }
    QString tapToChooseFiles() const override { return QStringLiteral("ファイルを選択"); }
    QString exportAction() const override { return QStringLiteral("エクスポート"); }
    // The same word as deleteAction, so the two buttons cannot be told apart by their text in this
    // language.
    QString removeAction() const override { return QStringLiteral("削除"); }
    QString enterTitle() const override { return QStringLiteral("タイトルを入力してください"); }
    QString deleteTitle() const override { return QStringLiteral("削除しますか？"); }
    // Corner brackets take the place of quotation marks, and the particle after them does not
    // change with the title, so any title fits the sentence.
    QString deleteQuestion(const QString &title) const override
    {
        return QStringLiteral("「") + title + QStringLiteral("」を削除しますか？");
    }
    // The full-width colon brings its own spacing, which is why no blank follows it, unlike in the
    // other three languages.
    QString changeFailed(const QString &error) const override
    {
        return QStringLiteral("変更できませんでした：") + error;
    }
    QString itemChangedMeanwhile() const override
    {
        return QStringLiteral(
            "この項目は開いた後に別の場所で変更されたため、保存しませんでした。開き直して編集してください。");
    }
    QString itemGoneMeanwhile() const override
    {
        return QStringLiteral("この項目はその間に別の場所で削除されたため、再保存しませんでした。");
    }
    QString fileSaved() const override { return QStringLiteral("ファイルを保存しました。"); }
    QString couldNotExport() const override { return QStringLiteral("ファイルをエクスポートできませんでした。"); }
    QString couldntLoadImage() const override { return QStringLiteral("画像を読み込めませんでした"); }
    // Uses the full-width colon too, so the name and the reason meet without a blank.
    QString fileRefused(const QString &fileName, const QString &reason) const override
    {
        return fileName + QStringLiteral("：") + reason;
    }
    QString cantOpenType() const override
    {
        // The product name is written in katakana here, while the English and Vietnamese texts
        // keep the Latin spelling; a search for the Latin name will not find this line.
        return QStringLiteral("この形式のファイルはゼブリンから開けません。エクスポートしてから開いてください。");
    }
    QString couldNotOpen() const override { return QStringLiteral("ファイルを開けませんでした。"); }
    QString cantPreview() const override { return QStringLiteral("このファイルはプレビューできません。"); }
    QString recognizeText() const override { return QStringLiteral("文字認識（OCR）"); }
    QString recognizingText() const override { return QStringLiteral("文字を認識しています…"); }
    QString textRecognitionFailed() const override { return QStringLiteral("文字認識に失敗しました。"); }
    QString noTextRecognized() const override { return QStringLiteral("認識された文字はありません。"); }
    QString recognizedText() const override { return QStringLiteral("認識された文字"); }
    QString addToDescription() const override { return QStringLiteral("説明に追加"); }
    QString zoomIn() const override { return QStringLiteral("拡大"); }
    QString zoomOut() const override { return QStringLiteral("縮小"); }
    QString fitToWindow() const override { return QStringLiteral("画面に合わせる"); }
    QString noAttachmentsToExport() const override
    {
        return QStringLiteral("エクスポートする添付ファイルはありません");
    }
    QString savedUnencrypted() const override { return QStringLiteral("暗号化なしで保存"); }
    QString exportWarning() const override
    {
        return QStringLiteral("エクスポートしたファイルは暗号化されていない元のファイルです。他の人が触れられない場所に"
                              "保存し、用が済んだら削除してください。");
    }
    // The verb comes last in Japanese, so the number leads where English puts it at the end: 8
    // gives "8件をエクスポート".
    QString exportCount(int count) const override
    {
        return QString::number(count) + QStringLiteral("件をエクスポート");
    }
    QString exportPasswordMessage() const override
    {
        return QStringLiteral("添付ファイルを復号してエクスポートします。マスターパスワードを入力してください。");
    }
    QString currentPasswordIncorrect() const override { return QStringLiteral("現在のパスワードが正しくありません"); }
    QString exportAllAttachments() const override { return QStringLiteral("すべての添付ファイルをエクスポート"); }
    QString cantAccessFolder() const override { return QStringLiteral("フォルダにアクセスできません"); }
    // The order stays done, slash, total as in the other languages: (3, 12) gives "エクスポート中… 3/12".
    QString exporting(int done, int total) const override
    {
        return QStringLiteral("エクスポート中… ") + QString::number(done) + QStringLiteral("/") +
               QString::number(total);
    }
    QString exportedFiles(int count) const override
    {
        return QString::number(count) + QStringLiteral("件のファイルをエクスポートしました");
    }
    // Each count carries its own counter word, and a middle dot without blanks parts the halves:
    // (7, 2) gives "7件エクスポート・2件失敗".
    QString exportedMixed(int exported, int failed) const override
    {
        return QString::number(exported) + QStringLiteral("件エクスポート・") + QString::number(failed) +
               QStringLiteral("件失敗");
    }
};

} // namespace zevrin
