/*
 * Supplies the Japanese wording for the imports from files, with one stateless override for each
 * text of ImportTexts. Several literals are cut at places that carry no meaning, even inside a
 * word or a marker; the compiler joins the pieces before the QString is made. The counter 件
 * follows any number unchanged, so no text needs a separate plural form.
 */
#pragma once

#include "l10n/importer/import_texts.h"

namespace zevrin {

class ImportTextsJa : public ImportTexts
{
public:
    QString failureUnreadable() const override { return QStringLiteral("ファイルを読み込めませんでした。"); }
    QString failureTooLarge(qint64 megabytes) const override
    {
        // The marker ends at the first character that is not a digit, so %1MB is read as %1
        // followed by "MB". A digit right after it would be taken as part of the marker number.
        return QStringLiteral("ファイルが大きすぎるためインポートできません（上限%1MB）。").arg(megabytes);
    }
    QString failureNotUtf8() const override
    {
        // The cut falls inside "UTF-8": the first piece ends in "UTF-" and the second begins with
        // "8". A space or line break added at either edge would show up in the message.
        return QStringLiteral("正しいUTF-8のテキストファイルではありません。UTF-"
                              "8で保存し直すかエクスポートし直してから、もう一度お試しください。");
    }
    QString failureBadUtf16() const override
    {
        return QStringLiteral("UTF-16のテキストとして始まっていますが、ファイルが壊れています。UTF-"
                              "8で保存し直してから、もう一度お試しください。");
    }
    QString failureNul() const override
    {
        return QStringLiteral(
            "ファイルにNULバイトが含まれているため、テキストファイルではありません。何もインポートしていません。");
    }
    QString failureUnclosedQuote() const override
    {
        return QStringLiteral("引用符で始まる項目がファイルの最後まで閉じられていません。何もインポートしていません。");
    }
    QString failureTooManyRows(qsizetype rows) const override
    {
        // rows is the limit: with 5000 the text says that the file has more than 5000 rows.
        return QStringLiteral(
                   "ファイルの行数が%1行を超えています。小さなファイルに分けて、1つずつインポートしてください。")
            .arg(rows);
    }
    QString failureUnknownFormat() const override
    {
        return QStringLiteral(
            "Chrome、Edge、Firefox、Bitwarden、KeePassXCからエクスポートしたファイルとして認識できません。");
    }
    QString failureDamagedExport() const override
    {
        return QStringLiteral("エクスポートファイルが壊れているか、不完全です。何もインポートしていません。");
    }
    QString failureEncryptedExport() const override
    {
        return QStringLiteral("暗号化されたエクスポートファイルです。暗号化なしのJSONまたはCSVでエクスポートし直してか"
                              "ら、もう一度お試しください。");
    }
    QString importFromApp() const override { return QStringLiteral("他のアプリからインポート"); }
    QString importFromAppSubtitle() const override
    {
        return QStringLiteral("Chrome、Edge、Firefox、Bitwarden、KeePassXCからエクスポートしたパスワード");
    }
    QString whichApp() const override { return QStringLiteral("どのアプリからエクスポートしたファイルですか？"); }
    QString whichAppLine() const override
    {
        return QStringLiteral("ファイルの列からは判別できませんでした。エクスポート元のアプリを選んでください。");
    }
    QString readingExport(int count) const override
    {
        return QStringLiteral("エクスポートファイルを読み込んでいます…%1件").arg(count);
    }
    QString summaryCounts(int fresh, int duplicates, int errors) const override
    {
        // With 12, 3 and 1 this gives "新規12件・重複3件をスキップ・エラーの行1件". Only numbers are inserted, so no
        // argument can bring in a new marker for the next arg().
        return QStringLiteral("新規%1件・重複%2件をスキップ・エラーの行%3件").arg(fresh).arg(duplicates).arg(errors);
    }
    QString cardsAsNotes(int cards, int identities) const override
    {
        // cards fills %1 and identities %2; swapping the two calls would still compile but
        // exchange the counts.
        return QStringLiteral("カード%1件と個人情報%2件は、項目を内容に書いたメモとしてインポートします。")
            .arg(cards)
            .arg(identities);
    }
    QString newCategories(const QString &names) const override
    {
        return QStringLiteral("新しいカテゴリ：%1").arg(names);
    }
    QString exportWarning() const override
    {
        return QStringLiteral(
            "エクスポートファイルにはパスワードが暗号化されずに含まれています。インポート後に削除してください。");
    }
    QString nothingInExport() const override { return QStringLiteral("インポートできるログイン情報がありません。"); }
    QString deleteExportTitle() const override { return QStringLiteral("エクスポートファイルを削除しますか？"); }
    QString deleteExportText(const QString &name) const override
    {
        // The marker itself is split, with "%" ending one piece and "1" starting the next. Once
        // joined they read %1, which arg() replaces with the file name; text put between them
        // would leave the name out.
        return QStringLiteral(
                   "「%"
                   "1」にはパスワードが暗号化されずに含まれています。今すぐ削除できます。上書きはせずに削除だけを行いま"
                   "す。SSDやコピーオンライト方式のファイルシステムでは、上書きしても古いデータが確実に消えるとは限らな"
                   "いためです。ごみ箱や、コピーを含むバックアップも空にしてください。")
            .arg(name);
    }
    QString keepFile() const override { return QStringLiteral("残す"); }
    QString deleteFile() const override { return QStringLiteral("ファイルを削除"); }
    QString fileDeleted() const override { return QStringLiteral("エクスポートファイルを削除しました"); }
    QString couldNotDelete(const QString &error) const override
    {
        // The full-width colon brings its own spacing, so no space stands before the inserted
        // error.
        return QStringLiteral("エクスポートファイルを削除できませんでした：%1").arg(error);
    }
};

} // namespace zevrin
