/*
 * Checks the line protocol's free functions with no serial port: framing a command, turning
 * received bytes into text, joining chunks into messages, recognising a shot message and decoding
 * its shots. The table-driven tests pin exact results for known input. The last test then sends
 * random noise through the same path, from lineText to appendChunk, isShotMessage, decodeShots and
 * shotsLogText. The caller owns the message buffer and has to empty it after each complete
 * message, in the helper as well as in the noise test.
 */
#include "protocol.h"

#include <QRandomGenerator>
#include <QtTest>

// Runs chunks through the assembler the way the main window does and returns
// the complete messages; 'rest' receives what is still waiting for its CR.
static QStringList assemble(const QStringList &chunks, QString *rest = nullptr)
{
    QStringList messages;
    QString buffer;
    for (const QString &chunk : chunks) {
        // A true result means that the chunk ended the message. The buffer then holds the whole
        // message with its CR, and it must be cleared here or the next message would be appended
        // to it.
        if (appendChunk(buffer, chunk)) {
            messages << buffer;
            buffer.clear();
        }
    }
    // Text left after the last chunk is an unfinished message, so "AC;1\r" followed by "AC;2"
    // gives one message and a rest of "AC;2".
    if (rest)
        *rest = buffer;
    return messages;
}

// One shot as "value|xPos|yPos|status", for compact tables.
static QStringList describe(const std::vector<Shot> &shots)
{
    QStringList result;
    // The status is printed as its number: 0 for accepted, 1 for flagged and 2 for rejected. A
    // rejected shot 4 to the right thus reads "9.5|4|2.449e-16|2", tiny cosine remainder included.
    for (const Shot &shot : shots)
        result << QStringList { shot.value, shot.xPos, shot.yPos, QString::number(shot.status) }
                          .join(QLatin1Char('|'));
    return result;
}

class ProtocolTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the one ending in _data fills a table, and its partner runs
    // once per row. Renaming one of a pair without the other breaks the link.
    void commandFrameBytes_data();
    void commandFrameBytes();
    void lineTextStopsAtFirstNul_data();
    void lineTextStopsAtFirstNul();
    void chunksAssembleIntoMessages_data();
    void chunksAssembleIntoMessages();
    void shotMessageIsRecognisedBySecondCharacter_data();
    void shotMessageIsRecognisedBySecondCharacter();
    void shotsAreDecoded_data();
    void shotsAreDecoded();
    void debugLineListsShotsOrNone();
    void arbitraryBytesNeverBreakAssemblyOrDecoding();
};

void ProtocolTest::commandFrameBytes_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QByteArray>("frame");

    // The check character is the XOR of the payload's characters. The two S cancel out, and N, =,
    // 1 and ; leave 0x79, which is 'y'. The frame is payload, check character, CR.
    QTest::newRow("shots on next target") << "SNS=1;" << QByteArray("SNS=1;y\r");
    // Here the XOR is 29, a control code. Adding 32 gives 61, '=', so the check character cannot
    // be mistaken for a CR or another control byte.
    QTest::newRow("rifle strip, XOR below 32 is lifted")
            << "SCH=LG10;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;"
            << QByteArray("SCH=LG10;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;=\r");
    QTest::newRow("pistol single target")
            << "SCH=LP;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;"
            << QByteArray("SCH=LP;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;(\r");
    QTest::newRow("empty payload gives a blank") << "" << QByteArray(" \r");
    // These rows mark the edges of the lift: 0 becomes 32 and 31 becomes 63, while 32 itself is
    // left alone. "AA" and "aA" therefore both end in a blank, one lifted and one not.
    QTest::newRow("XOR of zero gives a blank") << "AA" << QByteArray("AA \r");
    QTest::newRow("XOR of exactly 32 stays") << "aA" << QByteArray("aA \r");
    QTest::newRow("XOR of 31 becomes 63") << "\x1f" << QByteArray("\x1f?\r");
    QTest::newRow("high ASCII XOR stays") << "\x7f" << QByteArray("\x7f\x7f\r");
}

void ProtocolTest::commandFrameBytes()
{
    QFETCH(QString, payload);
    QFETCH(QByteArray, frame);
    QCOMPARE(commandFrame(payload), frame);
    // The check character sits just before the CR: "SNS=1;y\r" has 8 bytes, so index 6 holds the
    // 'y'. This ties checksumCharacter to the frame that commandFrame builds.
    QCOMPARE(checksumCharacter(payload), QChar(frame.at(frame.size() - 2)));
}

void ProtocolTest::lineTextStopsAtFirstNul_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << QByteArray("AC;9.7\r") << "AC;9.7\r";
    QTest::newRow("control bytes stay raw") << QByteArray("\x05") << "\x05";
    // The length is given explicitly because a QByteArray built from a plain literal would itself
    // stop at the NUL, and the cut under test would never happen.
    QTest::newRow("cut at NUL") << QByteArray("ab\0cd\r", 6) << "ab";
    QTest::newRow("leading NUL gives nothing") << QByteArray("\0\r", 2) << "";
    QTest::newRow("nothing read") << QByteArray() << "";
    QTest::newRow("UTF-8") << QByteArray("\xc5\xbe") << QString::fromUtf8("\xc5\xbe");
}

void ProtocolTest::lineTextStopsAtFirstNul()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(lineText(bytes), text);
}

void ProtocolTest::chunksAssembleIntoMessages_data()
{
    QTest::addColumn<QStringList>("chunks");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("rest");

    QTest::newRow("one chunk") << QStringList { "AC;1\r" } << QStringList { "AC;1\r" } << "";
    QTest::newRow("several chunks, complete with the last")
            << QStringList { "AC;", "9.7;12", "3;4", "5;G;1", "x\r" }
            << QStringList { "AC;9.7;123;45;G;1x\r" } << "";
    QTest::newRow("two messages") << QStringList { "OK;", "z\r", "AC;1\r" }
                                  << QStringList { "OK;z\r", "AC;1\r" } << "";
    QTest::newRow("lone STX and ACK are left out")
            << QStringList { "\x02", "AC;", "\x06", "1\r" } << QStringList { "AC;1\r" } << "";
    // The literals are split after the escape because a hex escape takes in as many hex digits as
    // follow: "\x02AC" would be read as one oversized character code.
    QTest::newRow("STX and ACK ahead of the text are left out")
            << QStringList { "\x02"
                             "AC\r",
                             "\x06\x06",
                             "\x06\x02"
                             "BC\r" }
            << QStringList { "AC\r", "BC\r" } << "";
    QTest::newRow("STX and ACK within the text are text") << QStringList { "AC",
                                                                           "\x02"
                                                                           "1\r",
                                                                           "BC;\x06\r" }
                                                          << QStringList { "AC\x02"
                                                                           "1\r",
                                                                           "BC;\x06\r" }
                                                          << "";
    // The leading STX is dropped first and the CR that remains still ends the message, so the
    // result is "\r" and not nothing.
    QTest::newRow("lone STX or ACK ahead of CR completes an empty message")
            << QStringList { "\x02\r" } << QStringList { "\r" } << "";
    QTest::newRow("NAK is text") << QStringList { "\x15", "\r" } << QStringList { "\x15\r" } << "";
    // Just the end of a chunk is examined for CR. "AC;1\rBC" therefore stays open, and both parts
    // come out as one message once ";2\r" arrives.
    QTest::newRow("CR inside a chunk does not end the message")
            << QStringList { "AC;1\rBC", ";2\r" } << QStringList { "AC;1\rBC;2\r" } << "";
    QTest::newRow("lone CR completes") << QStringList { "\r" } << QStringList { "\r" } << "";
    QTest::newRow("empty chunks change nothing")
            << QStringList { "", "AC", "", "\r", "" } << QStringList { "AC\r" } << "";
    QTest::newRow("unfinished message waits")
            << QStringList { "AC;1\r", "AC;2" } << QStringList { "AC;1\r" } << "AC;2";
    QTest::newRow("lone STX after CR does not complete anything")
            << QStringList { "AC", "\x02" } << QStringList {} << "AC";
}

void ProtocolTest::chunksAssembleIntoMessages()
{
    QFETCH(QStringList, chunks);
    QFETCH(QStringList, messages);
    QFETCH(QString, rest);
    QString actualRest;
    QCOMPARE(assemble(chunks, &actualRest), messages);
    QCOMPARE(actualRest, rest);
}

void ProtocolTest::shotMessageIsRecognisedBySecondCharacter_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("shots");

    QTest::newRow("second character C") << "SC;9.7;1;2;G;1x\r" << true;
    QTest::newRow("C only") << "xC" << true;
    QTest::newRow("first character C") << "CS;1\r" << false;
    QTest::newRow("lower case c") << "sc;1\r" << false;
    QTest::newRow("answer to a command") << "OK;SNS=1;y\r" << false;
    // A text too short to have a second character has to give false instead of being indexed past
    // its end.
    QTest::newRow("one character") << "C" << false;
    QTest::newRow("empty") << "" << false;
}

void ProtocolTest::shotMessageIsRecognisedBySecondCharacter()
{
    QFETCH(QString, message);
    QFETCH(bool, shots);
    QCOMPARE(isShotMessage(message), shots);
}

void ProtocolTest::shotsAreDecoded_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("shots");

    // The fields after the head are value, distance, angle in degrees, mark and a fifth field.
    // Distance is divided by 100, then x takes the sine and y the cosine: 1000 at 0 degrees gives
    // x 0 and y 10.
    QTest::newRow("straight up") << "SC;10.4;1000;0;G;1" << QStringList { "10.4|0|10|0" };
    // Pi/2 has no exact floating-point form, so the cosine of 90 degrees is about 6.123e-17, and
    // times 10 it gives 6.123e-16. The residue is expected output, and rounding it to 0 would fail
    // this row.
    QTest::newRow("right, cosine not forced to zero")
            << "SC;9.9;1000;90;G;1" << QStringList { "9.9|10|6.123e-16|0" };
    QTest::newRow("down") << "SC;8.1;350;180;G;1" << QStringList { "8.1|4.286e-16|-3.5|0" };
    QTest::newRow("left, four significant digits")
            << "SC;7.0;33.33;270;G;1" << QStringList { "7.0|-0.3333|-6.123e-17|0" };
    QTest::newRow("rounded to four digits")
            << "SC;1.0;123456;0;G;1" << QStringList { "1.0|0|1235|0" };
    QTest::newRow("exponent for large numbers")
            << "SC;1.0;12340000;0;G;1" << QStringList { "1.0|0|1.234e+05|0" };
    QTest::newRow("diagonal") << "SC;9.0;200;45;G;1" << QStringList { "9.0|1.414|1.414|0" };
    QTest::newRow("two shots in order") << "SC;10.1;50;0;G;1;9.5;400;90;U;2"
                                        << QStringList { "10.1|0|0.5|0", "9.5|4|2.449e-16|2" };
    QTest::newRow("head alone") << "SC" << QStringList {};
    QTest::newRow("empty body") << "" << QStringList {};
    QTest::newRow("group of three fields is ignored") << "SC;9.7;100;0" << QStringList {};
    // The number of shots is the field count, head included, divided by 5 without remainder. Head
    // plus four fields is 5 and gives one shot, head plus eight is 9 and still gives one, head
    // plus nine is 10 and gives two.
    QTest::newRow("group without its fifth field counts")
            << "SC;9.7;100;0;G" << QStringList { "9.7|0|1|0" };
    QTest::newRow("head plus eight fields gives one shot")
            << "SC;9.7;100;0;G;1;8.0;200;0" << QStringList { "9.7|0|1|0" };
    QTest::newRow("head plus nine fields gives two shots")
            << "SC;9.7;100;0;G;1;8.0;200;0;G" << QStringList { "9.7|0|1|0", "8.0|0|2|0" };
    QTest::newRow("mark U is rejected") << "SC;9.7;100;0;U;1" << QStringList { "9.7|0|1|2" };
    QTest::newRow("lower-case g is flagged") << "SC;9.7;100;0;g;1" << QStringList { "9.7|0|1|1" };
    QTest::newRow("other mark is flagged") << "SC;9.7;100;0;D;1" << QStringList { "9.7|0|1|1" };
    QTest::newRow("empty mark is flagged") << "SC;9.7;100;0;;1" << QStringList { "9.7|0|1|1" };
    QTest::newRow("longer mark is flagged") << "SC;9.7;100;0;GG;1" << QStringList { "9.7|0|1|1" };
    QTest::newRow("value copied as received")
            << "SC; 9,7 ;100;0;G;1" << QStringList { " 9,7 |0|1|0" };
    QTest::newRow("distance not a number counts as 0")
            << "SC;9.7;abc;45;G;1" << QStringList { "9.7|0|0|0" };
    QTest::newRow("decimal comma is not a number")
            << "SC;9.7;100,5;90;G;1" << QStringList { "9.7|0|0|0" };
    QTest::newRow("angle not a number counts as 0")
            << "SC;9.7;500;x;G;1" << QStringList { "9.7|0|5|0" };
    // 1e39 would fit a double but exceeds the largest float, about 3.4e38. It has to become 0
    // instead of an infinity that would spread into both coordinates.
    QTest::newRow("distance beyond a number counts as 0")
            << "SC;9.7;1e39;45;G;1" << QStringList { "9.7|0|0|0" };
    QTest::newRow("distance of endless digits counts as 0")
            << "SC;9.7;" + QString(90, QLatin1Char('6')) + ";2;G;1" << QStringList { "9.7|0|0|0" };
    // Qt's number parsing accepts "inf" and "nan" as valid, so a successful conversion alone is
    // not enough to keep them out of the coordinates.
    QTest::newRow("distance inf counts as 0") << "SC;9.7;inf;45;G;1" << QStringList { "9.7|0|0|0" };
    QTest::newRow("distance nan counts as 0") << "SC;9.7;nan;45;G;1" << QStringList { "9.7|0|0|0" };
    QTest::newRow("angle beyond a number counts as 0")
            << "SC;9.7;500;-1e39;G;1" << QStringList { "9.7|0|5|0" };
    QTest::newRow("angle nan counts as 0") << "SC;9.7;500;nan;G;1" << QStringList { "9.7|0|5|0" };
    // Zero times the cosine of 180 degrees is minus zero, which could print as "-0". The expected
    // text has no sign.
    QTest::newRow("no distance gives zeros without sign")
            << "SC;10.9;0;180;G;1" << QStringList { "10.9|0|0|0" };
}

void ProtocolTest::shotsAreDecoded()
{
    QFETCH(QString, body);
    QFETCH(QStringList, shots);
    QCOMPARE(describe(decodeShots(body)), shots);
}

void ProtocolTest::debugLineListsShotsOrNone()
{
    // "None" follows the colon after a space, while a list of shots follows it directly, with a
    // semicolon behind each field, the last one included.
    QCOMPARE(shotsLogText(QStringLiteral("SC"), decodeShots(QStringLiteral("SC"))),
             QStringLiteral("Currently parsing: SC Parsed shots: None"));
    const QString body = QStringLiteral("SC;10.1;50;0;G;1;9.5;400;90;X;2");
    QCOMPARE(shotsLogText(body, decodeShots(body)),
             QStringLiteral("Currently parsing: SC;10.1;50;0;G;1;9.5;400;90;X;2 Parsed "
                            "shots:10.1;0;0.5;0;9.5;4;2.449e-16;1;"));
}

void ProtocolTest::arbitraryBytesNeverBreakAssemblyOrDecoding()
{
    // Noise on the line: every byte value, with the line's special bytes and
    // number-like text made frequent, in chunks from empty to very long.
    QRandomGenerator random(20200119);
    // The explicit length keeps the leading NUL in the array. The fixed seed above makes a failing
    // run repeatable.
    const QByteArray frequent("\0\r\x02\x06;;;C0123456789.-eGU", 24);
    int completeMessages = 0;
    int chunksEndingWithCr = 0;
    QString buffer;
    for (int round = 0; round < 20000; ++round) {
        // About one chunk in a hundred may reach 199999 bytes, and the others stay below 40, so
        // the rounds remain quick while long input is covered too.
        const int length = random.bounded(100) == 0 ? random.bounded(200000) : random.bounded(40);
        QByteArray bytes(length, Qt::Uninitialized);
        for (char &byte : bytes)
            byte = random.bounded(3) == 0 ? char(random.bounded(256))
                                          : frequent.at(random.bounded(frequent.size()));
        if (random.bounded(4) == 0)
            bytes += '\r';
        const QString chunk = lineText(bytes);
        QVERIFY(!chunk.contains(QChar(0)));
        // Counted on the text and not on the bytes, because a NUL earlier in the chunk cuts off a
        // CR behind it.
        if (!chunk.isEmpty() && chunk.back() == QChar(CrByte))
            ++chunksEndingWithCr;
        // The buffer is deliberately kept when a message is incomplete, so one message can grow
        // over several rounds.
        if (!appendChunk(buffer, chunk))
            continue;
        ++completeMessages;
        if (isShotMessage(buffer)) {
            // Removes the check character and the CR. With C as second character and CR as last,
            // the buffer has at least three characters here.
            const QString body = buffer.chopped(2);
            const std::vector<Shot> shots = decodeShots(body);
            QCOMPARE(int(shots.size()), body.split(QLatin1Char(';')).size() / 5);
            for (const Shot &shot : shots)
                QVERIFY(!shot.xPos.isEmpty() && !shot.yPos.isEmpty());
            QVERIFY(shotsLogText(body, shots).startsWith(QStringLiteral("Currently parsing: ")));
        }
        buffer.clear();
    }
    // A chunk ending in CR must complete exactly one message, and no other chunk may. The lower
    // bound after it ensures that the noise really produced messages to check.
    QCOMPARE(completeMessages, chunksEndingWithCr);
    QVERIFY(completeMessages > 1000);
}

QTEST_GUILESS_MAIN(ProtocolTest)
#include "tst_protocol.moc"
