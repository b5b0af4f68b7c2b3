/*
 * Gives the Japanese wording for the same NotesTexts methods that the English class answers, so
 * one can stand in for the other behind the base type. Each call builds its answer from a literal
 * and its arguments, with no stored state and no required order. Sentences put their markers where
 * Japanese grammar wants them, and punctuation is mostly full-width, which is why spacing differs
 * from the English. Several nouns recur across methods and have to be reworded together to keep
 * the terms consistent. The literals are largely non-ASCII, so the file must be saved and compiled
 * as UTF-8.
 */
#pragma once

#include "l10n/notes/notes_texts.h"

namespace zevrin {

// Japanese.
class NotesTextsJa final : public NotesTexts
{
public:
    QString searchHint() const override { return QStringLiteral("タイトル・内容を検索"); }
    QString clear() const override { return QStringLiteral("クリア"); }
    // The counter 件 is the same for every number, so the singular test of the English class is not
    // needed: 1 gives "1件の結果" and 5 gives "5件の結果".
    QString resultsCount(int count) const override { return QStringLiteral("%1件の結果").arg(count); }
    QString totalCount(int count) const override { return QStringLiteral("全%1件").arg(count); }
    QString noResults() const override { return QStringLiteral("該当する項目がありません"); }
    QString noItemsSaved() const override { return QStringLiteral("保存された項目はありません"); }
    QString memoListName() const override { return QStringLiteral("メモ一覧"); }
    QString memoListDescription() const override
    {
        // Enter and Ctrl+C keep their Latin key names inside the sentence. If the bindings change,
        // this wording has to follow.
        return QStringLiteral("Enterで選択したメモを開き、Ctrl+Cでパスワードをコピーします");
    }
    QString notesPlaceholder() const override { return QStringLiteral("メモ"); }
    QString all() const override { return QStringLiteral("すべて"); }
    QString uncategorized() const override { return QStringLiteral("未分類"); }
    QString manageCategories() const override { return QStringLiteral("カテゴリ管理"); }
    QString sort() const override { return QStringLiteral("並べ替え"); }
    QString newestFirst() const override { return QStringLiteral("新しい順"); }
    QString oldestFirst() const override { return QStringLiteral("古い順"); }
    // Speaks of ascending order, and titleZA() of descending, instead of a range of Latin letters;
    // that also suits titles in kana or kanji.
    QString titleAZ() const override { return QStringLiteral("タイトル昇順"); }
    QString titleZA() const override { return QStringLiteral("タイトル降順"); }
    QString listView() const override { return QStringLiteral("リスト表示"); }
    QString gridView() const override { return QStringLiteral("グリッド表示"); }
    QString categoryFilterName() const override { return QStringLiteral("カテゴリフィルター"); }
    QString tagFilterName() const override { return QStringLiteral("タグフィルター"); }
    // Uses 解除, to lift a filter, and not the 削除 of delete_(), so it does not read as deleting the
    // tag itself.
    QString removeTagFilter() const override { return QStringLiteral("タグフィルターを解除"); }
    QString categoryDeleteNote() const override
    {
        // 未分類 is typed in and must stay the same word that uncategorized() returns, or the
        // sentence would point to a category the user cannot find.
        return QStringLiteral("カテゴリを削除すると、その項目は未分類に移動します。");
    }
    QString edit() const override { return QStringLiteral("編集"); }
    // removeAttachment() returns this same word, so unlike in English the two labels cannot be
    // told apart by their text.
    QString delete_() const override { return QStringLiteral("削除"); }
    QString editCategoryNamed(const QString &name) const override
    {
        // Corner brackets act as the quotes, so nothing needs escaping. The particle を after them
        // has one form whatever the name is, which lets any name be inserted.
        return QStringLiteral("カテゴリ「%1」を編集").arg(name);
    }
    QString deleteCategoryNamed(const QString &name) const override
    {
        return QStringLiteral("カテゴリ「%1」を削除").arg(name);
    }
    QString newCategoryName() const override { return QStringLiteral("新しいカテゴリ名"); }
    QString add() const override { return QStringLiteral("追加"); }
    QString nameInUse() const override { return QStringLiteral("この名前はすでに使われています"); }
    QString save() const override { return QStringLiteral("保存"); }
    QString newCategoryItem() const override { return QStringLiteral("＋ 新しいカテゴリ…"); }
    QString addMemo() const override { return QStringLiteral("メモを追加"); }
    QString editMemo() const override { return QStringLiteral("メモを編集"); }
    QString titleLabel() const override { return QStringLiteral("タイトル"); }
    QString titleHint() const override { return QStringLiteral("例：マイバンクのネットバンキング"); }
    // 内容 is also the word in searchHint() and titleContentRequired(), so a new label for this
    // field means changing those as well.
    QString contentLabel() const override { return QStringLiteral("内容"); }
    QString contentHint() const override { return QStringLiteral("IDや備考などを自由に入力してください"); }
    QString enterPassword() const override { return QStringLiteral("パスワードを入力"); }
    // Reads as showing candidates. 候補 returns in suggestedPassword() and ruleInfo(), which ties
    // the label to what the user then sees.
    QString suggest() const override { return QStringLiteral("候補を表示"); }
    QString copy() const override { return QStringLiteral("コピー"); }
    QString editPassword() const override { return QStringLiteral("パスワードを編集"); }
    QString copyPassword() const override { return QStringLiteral("パスワードをコピー"); }
    QString newPassword() const override { return QStringLiteral("新しいパスワード"); }
    QString saveChange() const override { return QStringLiteral("変更を保存"); }
    QString categoryLabel() const override { return QStringLiteral("カテゴリ"); }
    QString site() const override { return QStringLiteral("サイト"); }
    // 画像 means an image of any kind and is shared with addPhoto() and couldntLoadImage();
    // takePhoto() uses 写真, since there a picture is taken with a camera.
    QString photo() const override { return QStringLiteral("画像"); }
    // eventType() builds on this same noun, so both change together.
    QString event() const override { return QStringLiteral("予定"); }
    QString file() const override { return QStringLiteral("ファイル"); }
    QString back() const override { return QStringLiteral("戻る"); }
    QString deleteTitle() const override { return QStringLiteral("削除しますか？"); }
    QString deleteQuestion(const QString &title) const override
    {
        return QStringLiteral("「%1」を削除しますか？").arg(title);
    }
    QString titleContentRequired() const override { return QStringLiteral("タイトルと内容は必須です"); }
    QString copiedClears(int seconds) const override
    {
        // The number comes before 秒後, "seconds later", in the middle of the sentence: 30 gives
        // "30秒後". The note about the clipboard sits in full-width brackets instead of after a dot.
        return QStringLiteral("コピーしました（%1秒後にクリップボードから消去されます）").arg(seconds);
    }
    QString siteHint() const override { return QStringLiteral("例：https://www.example.com"); }
    QString openSite() const override { return QStringLiteral("サイトを開く"); }
    QString couldntOpenSite() const override { return QStringLiteral("サイトを開けませんでした。"); }
    // The limit is typed in as text. fileRemark() gives the same 10MB but puts 1ファイル in front,
    // which makes it a limit for a single file.
    QString photoRemark() const override { return QStringLiteral("jpg、png・最大10MB"); }
    QString addPhoto() const override { return QStringLiteral("画像を追加"); }
    QString chooseFromGallery() const override { return QStringLiteral("ギャラリーから選択"); }
    QString takePhoto() const override { return QStringLiteral("写真を撮る"); }
    QString couldntLoadImage() const override { return QStringLiteral("画像を読み込めませんでした"); }
    QString removeAttachment() const override { return QStringLiteral("削除"); }
    QString removeAttachmentNamed(const QString &name) const override
    {
        return QStringLiteral("「%1」を削除").arg(name);
    }
    QString eventType() const override { return QStringLiteral("予定の種類"); }
    QString anniversaryYearly() const override { return QStringLiteral("記念日（毎年）"); }
    QString selectDate() const override { return QStringLiteral("日付を選択"); }
    QString oneTime() const override { return QStringLiteral("1回のみ"); }
    QString repeatsYearly() const override { return QStringLiteral("毎年繰り返す"); }
    // Named as the new calendar, with lunar() as the old one. The two words form a pair, so
    // replacing just one would break the contrast.
    QString solar() const override { return QStringLiteral("新暦"); }
    QString lunar() const override { return QStringLiteral("旧暦"); }
    QString alarmsMultiple() const override { return QStringLiteral("通知（複数選択可）"); }
    QString oneMonthBefore() const override { return QStringLiteral("1か月前"); }
    QString oneWeekBefore() const override { return QStringLiteral("1週間前"); }
    QString oneDayBefore() const override { return QStringLiteral("1日前"); }
    QString fileRemark() const override { return QStringLiteral("1ファイル最大10MB"); }
    // The leading 5 counts the single formats, not the three groups between the commas, and has to
    // be kept in step with the list by hand.
    QString fiveFormats() const override { return QStringLiteral("5つの形式：PDF、JPG/PNG、ZIP/RAR"); }
    // Speaks of clicking, although the method name speaks of tapping.
    QString tapToChooseFiles() const override { return QStringLiteral("クリックしてファイルを選択"); }
    QString export_() const override { return QStringLiteral("エクスポート"); }
    QString fileSaved() const override { return QStringLiteral("ファイルを保存しました。"); }
    QString couldNotExport() const override { return QStringLiteral("ファイルをエクスポートできませんでした。"); }
    QString fileProblem(const QString &name, const QString &reason) const override
    {
        // The full-width colon brings its own spacing, so no space follows it. Name and reason are
        // filled in a single pass, which leaves percent signs inside the name alone.
        return QStringLiteral("%1：%2").arg(name, reason);
    }
    QString created() const override { return QStringLiteral("作成"); }
    QString lastModified() const override { return QStringLiteral("最終更新"); }
    QString viewEditHistory() const override { return QStringLiteral("編集履歴を表示"); }
    // The same noun as in viewEditHistory(), so the label that opens the history and this one
    // agree; English uses two different words here.
    QString updateHistory() const override { return QStringLiteral("編集履歴"); }
    QString previousPassword() const override { return QStringLiteral("以前のパスワード"); }
    QString view() const override { return QStringLiteral("表示"); }
    QString viewPreviousPassword() const override { return QStringLiteral("以前のパスワードを表示"); }
    QString copyPreviousPassword() const override { return QStringLiteral("以前のパスワードをコピー"); }
    QString suggestedPassword() const override { return QStringLiteral("パスワードの候補"); }
    QString ruleBasedSite(const QString &site, int year, int month) const override
    {
        // The markers are filled from left to right by three calls, so their order has to stay
        // site, year, month. The month is first turned into its own two-character string, 7
        // becoming "07", and then put in as text.
        return QStringLiteral("ルールから作成・サイト：%1・%2-%3")
            .arg(site)
            .arg(year)
            .arg(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    }
    QString adjustedSlightly() const override { return QStringLiteral("文字の条件を満たすよう少し調整しました"); }
    QString apply() const override { return QStringLiteral("適用"); }
    QString enterBaseWord() const override { return QStringLiteral("ベースワードを入力"); }
    QString baseWordHint() const override { return QStringLiteral("いつも使うベースの単語"); }
    QString defineRuleFirst() const override { return QStringLiteral("先にパスワードのルールを設定してください"); }
    QString ruleInfo() const override
    {
        // The two literals are joined with nothing between them. The first ends in a full stop,
        // after which Japanese needs no space. The app's name is spelled in katakana here, so a
        // search for the Latin spelling will miss it.
        return QStringLiteral("パスワードの候補を作るためだけに使われ、この端末に暗号化して保存されます。"
                              "ゼブリンは候補を示すだけで、何を保存するかはあなたが決めます。");
    }
    QString createRule() const override { return QStringLiteral("ルールを作成"); }
    QString changeFailed(const QString &error) const override
    {
        // What follows the colon is the caller's text as given; it turns Japanese only if the
        // caller passes Japanese.
        return QStringLiteral("変更できませんでした：%1").arg(error);
    }
    QString memoGoneMeanwhile() const override
    {
        // Gives the deletion as the reason for not saving again, so it must not be shown after a
        // save that went through.
        return QStringLiteral("このメモは別の場所で削除されたため、再保存しませんでした。");
    }
    QString memoChangedTitle() const override { return QStringLiteral("別の場所で変更されました"); }
    QString memoChangedQuestion() const override
    {
        // Asks with 上書き, the very word on overwrite(), so question and answer match. Reword them
        // as a pair.
        return QStringLiteral("開いた後にこのメモが別の場所で変更されました。あなたの内容で上書きしますか？");
    }
    QString overwrite() const override { return QStringLiteral("上書き"); }
    // 破棄 appears here and again in discardDraft(), which links the question to the label that
    // carries it out. discardDraftQuestion() only adds that there are unsaved changes.
    QString discardDraftTitle() const override { return QStringLiteral("変更を破棄しますか？"); }
    QString discardDraftQuestion() const override { return QStringLiteral("保存していない変更があります。"); }
    QString keepEditing() const override { return QStringLiteral("編集を続ける"); }
    QString discardDraft() const override { return QStringLiteral("破棄"); }
    // Says identity must be confirmed to use the password, which is wider than the viewing in the
    // method name.
    QString verifyToViewPassword() const override { return QStringLiteral("パスワードを使うには本人確認が必要です"); }
    QString passwordNotVerified() const override
    {
        return QStringLiteral("本人確認できなかったため、パスワードは表示されません。");
    }
    QString couldNotOpenFile() const override { return QStringLiteral("ファイルを開けませんでした。"); }
    QString fileSize(const QString &amount, const QString &unit) const override
    {
        // Both parts arrive as finished text and are set side by side without a space, so "800"
        // and "KB" give "800KB".
        return QStringLiteral("%1%2").arg(amount, unit);
    }
    QString passwordRule() const override { return QStringLiteral("パスワードのルール"); }
    QString baseWord() const override { return QStringLiteral("ベースワード"); }
    // The bracket tells the user the price of the option: a word that is not stored has to be
    // typed in at generation time.
    QString dontStore() const override { return QStringLiteral("この端末に保存しない（生成時に入力）"); }
    QString uppercasePosition() const override { return QStringLiteral("大文字の位置"); }
    QString uppercasePositionChoice(const QString &choice) const override
    {
        // Expects a choice that is already in Japanese, such as the result of caseFront(), which
        // gives "大文字の位置：先頭".
        return QStringLiteral("大文字の位置：%1").arg(choice);
    }
    QString caseNone() const override { return QStringLiteral("なし"); }
    QString caseFront() const override { return QStringLiteral("先頭"); }
    QString caseMiddle() const override { return QStringLiteral("中央"); }
    QString caseEnd() const override { return QStringLiteral("末尾"); }
    QString compositionOrder() const override { return QStringLiteral("構成の順序（ドラッグで並べ替え）"); }
    QString segmentBase() const override { return QStringLiteral("ベースワード"); }
    QString segmentDigits() const override { return QStringLiteral("数字"); }
    QString segmentSymbol() const override { return QStringLiteral("記号"); }
    QString segmentSite() const override { return QStringLiteral("サイトタグ"); }
    QString digitsYYYY() const override { return QStringLiteral("年（YYYY）"); }
    QString digitsYY() const override { return QStringLiteral("年（YY）"); }
    QString digitsMM() const override { return QStringLiteral("月（MM）"); }
    // Month stands before year in both the words and the pattern. The patterns YYYY, YY, MM and
    // MMYY keep their Latin letters, so they look the same in every language here.
    QString digitsMMYY() const override { return QStringLiteral("月＋年（MMYY）"); }
    QString digitsFixed() const override { return QStringLiteral("固定の数字"); }
    QString firstLetters(int count) const override { return QStringLiteral("先頭%1文字").arg(count); }
    // Identical to firstLetters(), because the noun has no plural form. Both must still exist,
    // since a caller picks one by count without knowing the language; 3 gives "先頭3文字" from either.
    QString firstLettersPlural(int count) const override { return QStringLiteral("先頭%1文字").arg(count); }
    QString lowercase() const override { return QStringLiteral("小文字"); }
    QString uppercase() const override { return QStringLiteral("大文字"); }
    QString preview() const override { return QStringLiteral("プレビュー"); }
    // Ends in a full-width comma with no space after it, as that character already leaves a gap
    // before whatever is appended.
    QString previewSample() const override { return QStringLiteral("例：facebook、"); }
    QString ruleSaved() const override { return QStringLiteral("ルールを保存しました"); }
    QString dragToReorder() const override { return QStringLiteral("ドラッグで並べ替え"); }
    QString moveUp() const override { return QStringLiteral("上へ移動"); }
    QString moveDown() const override { return QStringLiteral("下へ移動"); }
    QString ruleSegmentsDescription() const override
    {
        // 上/下キー stands for the up and down arrow keys, held with Alt. moveUp() and moveDown() name
        // the same two directions as plain labels.
        return QStringLiteral("Alt+上/下キーで選択した項目を移動します");
    }
    QString newCategoryTitle() const override { return QStringLiteral("新しいカテゴリ"); }
};

} // namespace zevrin
