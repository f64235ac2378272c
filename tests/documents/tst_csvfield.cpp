/*
 * Feeds csvField one text per data row and compares the field it returns with the exact characters
 * expected. The rows cover two steps: an apostrophe put before a text that starts with a character
 * such as = or a tab, and quoting of a text that holds a semicolon, a quote or a line break.
 */
#include "csvfield.h"

#include <QtTest>

class TestCsvField : public QObject
{
    Q_OBJECT

private slots:
    void fieldReadsBackAsItsText_data();
    void fieldReadsBackAsItsText();
};

void TestCsvField::fieldReadsBackAsItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");

    QTest::newRow("plain") << "Novák Jan"
                           << "Novák Jan";
    QTest::newRow("empty") << ""
                           << "";
    // The separator is the semicolon, so a comma needs no quotes and the number stays as typed.
    QTest::newRow("number with a decimal comma") << "612,3"
                                                 << "612,3";
    QTest::newRow("formula") << "=HYPERLINK(1)"
                             << "'=HYPERLINK(1)";
    QTest::newRow("plus") << "+420"
                          << "'+420";
    QTest::newRow("minus") << "-1"
                           << "'-1";
    QTest::newRow("at") << "@SUM(A1)"
                        << "'@SUM(A1)";
    QTest::newRow("tab first") << "\tx"
                               << "'\tx";
    QTest::newRow("carriage return first, then quoted") << "\rx"
                                                        << "\"'\rx\"";
    QTest::newRow("equals later stays") << "a=b"
                                        << "a=b";
    QTest::newRow("separator") << "Nový;Střelec"
                               << "\"Nový;Střelec\"";
    QTest::newRow("quote doubled") << "Dvořák \"Eda\""
                                   << "\"Dvořák \"\"Eda\"\"\"";
    QTest::newRow("leading quote") << "\"x"
                                   << "\"\"\"x\"";
    QTest::newRow("line break") << "a\nb"
                                << "\"a\nb\"";
    // The text ="x";1 first becomes '="x";1 and is then quoted, which doubles its inner quotes.
    // The apostrophe therefore ends up inside the outer quotes.
    QTest::newRow("prefix first, then the quoting") << "=\"x\";1"
                                                    << "\"'=\"\"x\"\";1\"";
}

void TestCsvField::fieldReadsBackAsItsText()
{
    QFETCH(QString, text);
    QTEST(csvField(text), "field");
}

QTEST_MAIN(TestCsvField)
#include "tst_csvfield.moc"
