/*
 * Checks that cappedText and codePointCount measure text in code points rather than QChars, so
 * that a surrogate pair counts once and is never cut in half.
 */
#include "textlimits.h"

#include <QtTest>

class TextLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void textIsCutAtCodePoints_data();
    void textIsCutAtCodePoints();
};

void TextLimitsTest::textIsCutAtCodePoints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("capped");
    QTest::addColumn<int>("count");
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one code point, two QChars
    QTest::newRow("shorter") << "Novák" << 10 << "Novák" << 5;
    QTest::newRow("exactly") << "Novák" << 5 << "Novák" << 5;
    // The count column belongs to the full text, so it stays 10 although four characters are kept.
    QTest::newRow("longer") << "Štěpánková" << 4 << "Štěp" << 10;
    QTest::newRow("pair kept whole")
            << QString("ab" + clef + "cd") << 3 << QString("ab" + clef) << 5;
    QTest::newRow("pair not split") << QString("a" + clef + clef) << 2 << QString("a" + clef) << 3;
    QTest::newRow("empty") << "" << 3 << "" << 0;
}

void TextLimitsTest::textIsCutAtCodePoints()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    // QTEST fetches the expected value from the named column itself, so capped and count need no
    // QFETCH.
    QTEST(cappedText(text, limit), "capped");
    QTEST(codePointCount(text), "count");
}

QTEST_APPLESS_MAIN(TextLimitsTest)
#include "tst_textlimits.moc"
