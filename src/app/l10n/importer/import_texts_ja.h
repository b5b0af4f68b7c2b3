#pragma once

#include "l10n/importer/import_texts.h"

namespace zevrin {

class ImportTextsJa : public ImportTexts
{
public:
    QString failureUnreadable() const override { return QStringLiteral("ファイルを読み込めませんでした。"); }
    QString failureTooLarge(qint64 megabytes) const override
    {
        return QStringLiteral("ファイルが大きすぎるためインポートできません（上限%1MB）。").arg(megabytes);
    }
    QString failureNotUtf8() const override
    {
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
};

} // namespace zevrin
