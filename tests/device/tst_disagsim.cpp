/*
 * Checks the device simulator in two ways: its functions are called directly, and the real program
 * is run and spoken to over a serial port. The direct tests compare simulated shots and messages
 * with what the application's own decoder makes of them. In the process tests a command is sent
 * after ENQ (0x05), its answer is read and acknowledged with ACK (0x06), and each further ACK
 * releases the next message. Reads and acknowledgements must therefore alternate as written, or
 * the simulator stays silent.
 */
#include "protocol.h"
#include "shotmessages.h"
#include "simulatorprocess.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QTemporaryFile>
#include <QtTest>

#include <cmath>

class DisagSimTest : public QObject
{
    Q_OBJECT

private slots:
    void scoreFollowsRingGeometry_data();
    void scoreFollowsRingGeometry();
    void simulatedMessagesDecodeToTheShotsMeant();
    void randomShotsLookLikeACompetition_data();
    void randomShotsLookLikeACompetition();
    void commandsAreUnderstood();
    void randomChunksRebuildTheMessage();
    void shotListFileIsRead();
    void simulatorChecksFramesAndWaitsForEachAck();
    void simulatorReplaysShotList();
    void typedStripIsSentUnasked();
    void linkReplacesOnlyAnEarlierLink();
};

void DisagSimTest::scoreFollowsRingGeometry_data()
{
    QTest::addColumn<bool>("rifle");
    QTest::addColumn<double>("distance");
    QTest::addColumn<QString>("value");

    // Pistol rings are 8 mm apart and a tenth is 0.8 mm: ring 10 ends at 8 mm, ring 7 at 8 + 3 * 8
    // = 32 mm and ring 1 at 80 mm. The centre gives 10.9, not 11.0.
    QTest::newRow("pistol centre") << false << 0.0 << "10.9";
    QTest::newRow("pistol still 10.9") << false << 0.8 << "10.9";
    QTest::newRow("pistol pellet touches ring 10") << false << 8.0 << "10.0";
    // A limit belongs to the better ring, so one hundredth of a millimetre more costs a tenth.
    QTest::newRow("pistol just outside ring 10") << false << 8.01 << "9.9";
    QTest::newRow("pistol pellet touches ring 7") << false << 32.0 << "7.0";
    QTest::newRow("pistol pellet touches ring 1") << false << 80.0 << "1.0";
    // Beyond ring 1 the value drops straight to 0.0, without going through 0.9.
    QTest::newRow("pistol miss") << false << 80.01 << "0.0";
    QTest::newRow("rifle centre") << true << 0.0 << "10.9";
    // Rifle rings are 2.5 mm apart, so ring 4 ends at 7 * 2.5 = 17.5 mm and ring 1 at 25 mm.
    QTest::newRow("rifle pellet touches ring 10") << true << 2.5 << "10.0";
    // A tenth is 0.25 mm wide here, so 2.26 mm already lies in the outermost tenth of ring 10.
    QTest::newRow("rifle inside ring 10") << true << 2.26 << "10.0";
    QTest::newRow("rifle just outside ring 10") << true << 2.51 << "9.9";
    QTest::newRow("rifle pellet touches ring 4") << true << 17.5 << "4.0";
    QTest::newRow("rifle pellet touches ring 1") << true << 25.0 << "1.0";
    QTest::newRow("rifle miss") << true << 25.1 << "0.0";
}

void DisagSimTest::scoreFollowsRingGeometry()
{
    QFETCH(bool, rifle);
    QFETCH(double, distance);
    QFETCH(QString, value);
    QCOMPARE(scoreAt(rifle ? TargetKind::Rifle : TargetKind::Pistol, distance), value);
}

void DisagSimTest::simulatedMessagesDecodeToTheShotsMeant()
{
    // The fixed seed repeats the same shots in each run, so a failure can be reproduced.
    QRandomGenerator random(42);
    const QStringList marks { "G", "U", "D" };
    for (int round = 0; round < 500; ++round) {
        const TargetKind kind = round % 2 ? TargetKind::Rifle : TargetKind::Pistol;
        // Slightly more than the 80 mm and 25 mm where scoring ends, so that misses are covered
        // too.
        const double reach = kind == TargetKind::Pistol ? 85 : 27;
        std::vector<SimulatedShot> shots;
        std::vector<QPointF> meant;
        const int count = 1 + random.bounded(10);
        for (int i = 0; i < count; ++i) {
            // generateDouble() gives 0 up to but not including 1; doubling and subtracting 1
            // spreads it over both sides of the centre.
            const QPointF point(reach * (2 * random.generateDouble() - 1),
                                reach * (2 * random.generateDouble() - 1));
            meant.push_back(point);
            shots.push_back(shotAt(kind, point.x(), point.y(), marks.at(random.bounded(3))));
        }
        const QByteArray bytes = messageBytes(shotMessageText(1 + round % 10, 1, shots));
        QVERIFY(bytes.endsWith('\r'));
        QString message;
        // True means that the message is complete, which needs the CR at its end.
        QVERIFY(appendChunk(message, lineText(bytes)));
        QVERIFY(isShotMessage(message));
        // Drops the checksum character and the CR; the checksum is computed over what remains.
        const QString body = message.chopped(2);
        QCOMPARE(message.at(message.size() - 2), checksumCharacter(body));

        const std::vector<Shot> decoded = decodeShots(body);
        QCOMPARE(decoded.size(), shots.size());
        for (size_t i = 0; i < shots.size(); ++i) {
            QCOMPARE(decoded[i].value, shots[i].value);
            QVERIFY(isValidShotValue(decoded[i].value));
            // G stands for an accepted shot, U for a rejected one and D for a flagged one.
            const ShotStatus status = shots[i].mark == "G" ? Accepted
                    : shots[i].mark == "U"                 ? Rejected
                                                           : Flagged;
            QCOMPARE(decoded[i].status, status);
            // Distance in 1/100 mm with one decimal, angle with two decimals,
            // positions with four significant digits.
            const double tolerance = 0.01 + 0.0005 * std::hypot(meant[i].x(), meant[i].y());
            QVERIFY2(std::abs(decoded[i].xPos.toDouble() - meant[i].x()) < tolerance,
                     qPrintable(decoded[i].xPos + " vs " + QString::number(meant[i].x())));
            QVERIFY2(std::abs(decoded[i].yPos.toDouble() - meant[i].y()) < tolerance,
                     qPrintable(decoded[i].yPos + " vs " + QString::number(meant[i].y())));
            // The value is the one of the decoded position on the face.
            QCOMPARE(scoreAt(kind, shots[i].distance.toDouble() / 100), decoded[i].value);
        }
    }
}

void DisagSimTest::randomShotsLookLikeACompetition_data()
{
    QTest::addColumn<bool>("rifle");
    QTest::addColumn<double>("lowestMean");
    QTest::addColumn<double>("highestMean");

    // The limits are for the mean of 5000 shots; single shots may lie far outside them.
    QTest::newRow("air pistol") << false << 9.0 << 10.0;
    QTest::newRow("air rifle") << true << 9.8 << 10.6;
}

void DisagSimTest::randomShotsLookLikeACompetition()
{
    QFETCH(bool, rifle);
    QFETCH(double, lowestMean);
    QFETCH(double, highestMean);
    QRandomGenerator random(7);
    QMap<QString, int> marks;
    double sum = 0;
    const int count = 5000;
    for (int i = 0; i < count; ++i) {
        const SimulatedShot shot =
                randomShot(rifle ? TargetKind::Rifle : TargetKind::Pistol, random);
        QVERIFY2(isValidShotValue(shot.value), qPrintable(shot.value));
        sum += shot.value.toDouble();
        ++marks[shot.mark];
    }
    QVERIFY2(sum / count >= lowestMean && sum / count <= highestMean,
             qPrintable(QString::number(sum / count)));
    // 5000 * 85 / 100 is 4250, so more than 4250 shots must carry the mark G.
    QVERIFY(marks.value("G") > count * 85 / 100);
    QVERIFY(marks.value("U") > 0);
    // Three distinct marks must turn up in the whole series, no more and no fewer.
    QCOMPARE(marks.size(), 3);
}

void DisagSimTest::commandsAreUnderstood()
{
    const StripRequest rifle = parseConfiguration("SCH=LG10;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;");
    QCOMPARE(rifle.targetCode, QString("LG10"));
    QCOMPARE(rifle.shotsPerTarget, 1);
    // The number of targets comes from the code alone: LG10 has ten, LG5 five and LP one.
    QCOMPARE(targetsOnStrip(rifle.targetCode), 10);
    const StripRequest pistol = parseConfiguration("SCH=LP;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;");
    QCOMPARE(pistol.targetCode, QString("LP"));
    QCOMPARE(pistol.shotsPerTarget, 2);
    QCOMPARE(targetsOnStrip(pistol.targetCode), 1);
    QCOMPARE(targetsOnStrip("LG5"), 5);
    // A command without SCH leaves the code empty, which tells it apart from a strip
    // configuration.
    QVERIFY(parseConfiguration("SNS=1;").targetCode.isEmpty());

    // Starts as the opposite of the first expected result, so the comparison shows that the
    // function really wrote to it.
    TargetKind kind = TargetKind::Rifle;
    QVERIFY(targetKindOfCode("LP", &kind));
    QCOMPARE(kind, TargetKind::Pistol);
    QVERIFY(targetKindOfCode("LGES", &kind));
    QCOMPARE(kind, TargetKind::Rifle);
    QVERIFY(!targetKindOfCode("", &kind));

    // Zero means no usable request, whether the number is unreadable or the command is a different
    // one.
    QCOMPARE(parseNextTargetShots("SNS=7;"), 7);
    QCOMPARE(parseNextTargetShots("SNS=x;"), 0);
    QCOMPARE(parseNextTargetShots("SSC=7;"), 0);
}

void DisagSimTest::randomChunksRebuildTheMessage()
{
    QRandomGenerator random(3);
    const QByteArray message = messageBytes("SC1;9.7;123.0;45.00;G;1");
    QSet<int> pieceCounts;
    for (int round = 0; round < 200; ++round) {
        const QList<QByteArray> chunks = randomChunks(message, random);
        QVERIFY(chunks.size() >= 1 && chunks.size() <= 4);
        // Collects the piece counts seen; after 200 rounds each of 1, 2, 3 and 4 must have
        // occurred.
        pieceCounts << chunks.size();
        QString assembled;
        for (int i = 0; i < chunks.size(); ++i) {
            QVERIFY(!chunks[i].isEmpty());
            // Only the last piece holds the CR, so appendChunk() must say false for the earlier
            // ones and true for that one.
            QCOMPARE(appendChunk(assembled, lineText(chunks[i])), i == chunks.size() - 1);
        }
        QCOMPARE(assembled.toLatin1(), message);
    }
    QCOMPARE(pieceCounts.size(), 4);
    // A single byte cannot be divided, and no empty piece may be produced to make up a larger
    // count.
    QCOMPARE(randomChunks("\r", random), QList<QByteArray> { "\r" });
}

void DisagSimTest::shotListFileIsRead()
{
    std::vector<SimulatedShot> shots;
    int badLine = 0;
    // The comment line and the blank line yield no shot, and the spaces around the last line's
    // fields are trimmed.
    QVERIFY(parseShotList("# value;distance;angle;mark\n10.4;1000;0;G\n\n 9.9;1000;90;U \n", &shots,
                          &badLine));
    QCOMPARE(int(shots.size()), 2);
    QCOMPARE(shots[1].value, QString("9.9"));
    QCOMPARE(shots[1].distance, QString("1000"));
    QCOMPARE(shots[1].angle, QString("90"));
    QCOMPARE(shots[1].mark, QString("U"));
    // The second line has three fields instead of four. Lines are counted from 1, so badLine
    // becomes 2.
    QVERIFY(!parseShotList("10.4;1000;0;G\n10.4;1000;0\n", &shots, &badLine));
    QCOMPARE(badLine, 2);
}

// Reads from the port, keeping the event loop going, until 'count' messages
// ending with CR have arrived or the time is up.
static QByteArray readMessages(QSerialPort &port, int count, int timeoutMs = 5000)
{
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    // On a timeout whatever has arrived is returned, possibly nothing. Callers use a short timeout
    // and an empty result to show that the simulator stays silent.
    while (received.count('\r') < count && clock.elapsed() < timeoutMs) {
        port.waitForReadyRead(20);
        received += port.readAll();
    }
    return received;
}

void DisagSimTest::simulatorChecksFramesAndWaitsForEachAck()
{
    // Without pauses the exchange runs at full speed, and the seed fixes the random choices.
    SimulatorProcess simulator({ "--shot-pause", "0", "--chunk-pause", "0", "--seed", "5" });
    QVERIFY(!simulator.devicePath().isEmpty());
    QSerialPort port(simulator.devicePath());
    QVERIFY(port.open(QIODevice::ReadWrite));

    // A frame is ENQ, the command, one checksum character and CR. Here x is wrong on purpose; the
    // right one for "SNS=1;" is y.
    port.write("\x05SNS=1;x\r");
    QVERIFY(simulator.waitForReport("BAD checksum 'x', expected 'y'"));
    // A refused command is echoed after "ER;", and the answer carries a checksum of its own, here
    // U.
    QCOMPARE(readMessages(port, 1), QByteArray("ER;SNS=1;U\r"));
    port.write("\x06");
    QVERIFY(simulator.waitForReport("<- ACK"));

    // The checksum is right but ENQ is absent: the simulator reports this and still answers OK.
    port.write("SNS=1;y\r");
    QVERIFY(simulator.waitForReport("was not preceded by ENQ"));
    QVERIFY(readMessages(port, 1).startsWith("OK;SNS=1;"));
    port.write("\x06");

    // commandFrame() supplies the checksum and the CR but not ENQ, which is therefore put in
    // front.
    port.write("\x05" + commandFrame("SCH=LG5;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;"));
    QVERIFY(readMessages(port, 1).startsWith("OK;SCH=LG5;"));
    // Nothing more comes until the answer is acknowledged.
    QCOMPARE(readMessages(port, 1, 300), QByteArray());
    // Five targets of two shots, one shot per message.
    int shots = 0;
    // Integer division pairs the messages: 0 and 1 belong to target 1, 8 and 9 to target 5.
    for (int message = 0; message < 10; ++message) {
        port.write("\x06");
        const QString text = lineText(readMessages(port, 1));
        QVERIFY2(text.startsWith("SC" + QString::number(1 + message / 2) + ";"), qPrintable(text));
        shots += int(decodeShots(text.chopped(2)).size());
    }
    QCOMPARE(shots, 10);
    // The tenth message is acknowledged too, and the silence that follows shows that the strip is
    // finished.
    port.write("\x06");
    QCOMPARE(readMessages(port, 1, 300), QByteArray());
}

void DisagSimTest::simulatorReplaysShotList()
{
    QTemporaryFile list;
    QVERIFY(list.open());
    list.write("10.4;1000;0;G\n9.9;1000;90;U\n8.1;350;180;X\n");
    // Closing writes the text out for the other process to read; the file itself stays until the
    // object is destroyed.
    list.close();
    // Three shots at two per message need two messages, the second with the one shot left over.
    SimulatorProcess simulator({ "--replay", list.fileName(), "--shots-per-message", "2",
                                 "--shot-pause", "0", "--chunk-pause", "0" });
    QSerialPort port(simulator.devicePath());
    QVERIFY(port.open(QIODevice::ReadWrite));
    port.write("\x05" + commandFrame("SCH=LP;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;"));
    QVERIFY(readMessages(port, 1).startsWith("OK;"));
    port.write("\x06");
    // The last field of each shot is its number, which runs on across messages: 1 and 2 here, 3 in
    // the next one.
    QCOMPARE(readMessages(port, 1), messageBytes("SC1;10.4;1000;0;G;1;9.9;1000;90;U;2"));
    port.write("\x06");
    // The list decides, not the configuration: a third shot still comes under SC1 although SSC=2
    // was requested. Its mark X is passed on unchanged.
    QCOMPARE(readMessages(port, 1), messageBytes("SC1;8.1;350;180;X;3"));
}

void DisagSimTest::typedStripIsSentUnasked()
{
    SimulatorProcess simulator({ "--shot-pause", "0", "--chunk-pause", "0" });
    QSerialPort port(simulator.devicePath());
    QVERIFY(port.open(QIODevice::ReadWrite));
    // No command goes over the port here, so the first shot message comes without an OK answer
    // before it.
    simulator.type("strip LP 2");
    QVERIFY(simulator.waitForReport("reading a strip: LP, 1 target(s) of 2 shot(s)"));
    QVERIFY(readMessages(port, 1).startsWith("SC1;"));
    port.write("\x06");
    QVERIFY(readMessages(port, 1).startsWith("SC1;"));
    // The strip's last message is acknowledged before the next typed command, so that nothing is
    // left waiting.
    port.write("\x06");
    simulator.type("target 1");
    // Target numbers carry on from the strip typed before, hence SC2 and not SC1 again.
    QVERIFY(readMessages(port, 1).startsWith("SC2;"));
    simulator.type("nonsense");
    // An unknown word does not stop the simulator; it prints the list of commands.
    QVERIFY(simulator.waitForReport("commands: "));
}

void DisagSimTest::linkReplacesOnlyAnEarlierLink()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("notes.txt"));
    {
        QFile notes(file);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("keep me");
    }
    QProcess refused;
    refused.start(SimulatorProcess::executablePath(), { QStringLiteral("--link"), file });
    // A refused start must end by itself; a process still running after five seconds fails the
    // test.
    QVERIFY(refused.waitForFinished(5000));
    QCOMPARE(refused.exitCode(), 1);
    QFile notes(file);
    QVERIFY(notes.open(QIODevice::ReadOnly));
    // The exit code alone would not show whether the file had been touched, so its contents are
    // read again.
    QCOMPARE(notes.readAll(), QByteArray("keep me"));

    const QString link = folder.filePath(QStringLiteral("disag"));
    // A link whose target does not exist stands for one left by an earlier run. QFile::exists()
    // follows links and would report it as absent.
    QVERIFY(QFile::link(QStringLiteral("/nonexistent"), link));
    SimulatorProcess simulator({ QStringLiteral("--link"), link });
    QVERIFY(!simulator.devicePath().isEmpty());
    // The link must now lead to the port of this simulator, not to its old target.
    QCOMPARE(QFileInfo(link).symLinkTarget(), simulator.devicePath());
}

QTEST_GUILESS_MAIN(DisagSimTest)
#include "tst_disagsim.moc"
