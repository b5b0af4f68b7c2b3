/*
 * Checks when a typed confirmation word counts as the expected one. Each row gives two strings to
 * matchesTypedWord with the result it should have. Equivalent encodings, outer white space and the
 * place of a Vietnamese tone mark make no difference, while letter case, missing letters and
 * different marks do.
 */
#include "core/validation/typed_word.h"

#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

// The confirmation words as each kind of input method delivers them.
class TestTypedWord : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void comparesWhatTheUserSees_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");

        QTest::newRow("en exact") << u"DELETE"_s << u"DELETE"_s << true;
        QTest::newRow("en surrounded by spaces") << u"DELETE"_s << u"  DELETE \t"_s << true;
        QTest::newRow("en lower case") << u"DELETE"_s << u"delete"_s << false;
        QTest::newRow("en partial") << u"DELETE"_s << u"DELET"_s << false;
        QTest::newRow("en with an accent") << u"DELETE"_s << u"DÉLETE"_s << false;

        QTest::newRow("ko syllables") << u"삭제"_s << u"삭제"_s << true;
        // These code points compose to the same two syllables under canonical normalization,
        // unlike the loose jamo in the next row.
        QTest::newRow("ko conjoining jamo") << u"삭제"_s << u"\u1109\u1161\u11A8\u110C\u1166"_s << true;
        QTest::newRow("ko loose jamo") << u"삭제"_s << u"ㅅㅏㄱㅈㅔ"_s << false;
        QTest::newRow("ko first syllable only") << u"삭제"_s << u"삭"_s << false;
        QTest::newRow("ko English word") << u"삭제"_s << u"DELETE"_s << false;

        QTest::newRow("ja kanji") << u"削除"_s << u"削除"_s << true;
        QTest::newRow("ja kana reading") << u"削除"_s << u"さくじょ"_s << false;

        QTest::newRow("vi precomposed, old style") << u"XÓA"_s << u"XÓA"_s << true;
        // The tone may sit on O or on A; both spellings are accepted.
        QTest::newRow("vi precomposed, new style") << u"XÓA"_s << u"XOÁ"_s << true;
        QTest::newRow("vi decomposed, old style") << u"XÓA"_s << u"XO\u0301A"_s << true;
        QTest::newRow("vi decomposed, new style") << u"XÓA"_s << u"XOA\u0301"_s << true;
        // U+0341 is canonically equivalent to U+0301.
        QTest::newRow("vi Windows tone mark") << u"XÓA"_s << u"XO\u0341A"_s << true;
        QTest::newRow("vi no-break space after") << u"XÓA"_s << u"XÓA\u00A0"_s << true;
        QTest::newRow("vi without tone") << u"XÓA"_s << u"XOA"_s << false;
        QTest::newRow("vi other tone") << u"XÓA"_s << u"XÒA"_s << false;
        QTest::newRow("vi lower case") << u"XÓA"_s << u"xóa"_s << false;
        QTest::newRow("vi tone with a vowel mark") << u"THỦY"_s << u"THUỶ"_s << true;
        QTest::newRow("vi hook above, decomposed") << u"THỦY"_s << u"THUY\u0309"_s << true;
        // Ử carries the same hook as Ủ, but the horn makes it another letter, so accepting a moved
        // tone must not mean ignoring the horn.
        QTest::newRow("vi horn is not a tone") << u"THỦY"_s << u"THỬY"_s << false;
    }
    void comparesWhatTheUserSees()
    {
        QFETCH(QString, word);
        QFETCH(QString, typed);
        // The typed text comes first in the call, the reverse of the column order.
        QTEST(matchesTypedWord(typed, word), "matches");
    }
};

QTEST_GUILESS_MAIN(TestTypedWord)
#include "test_typed_word.moc"
