/*
 * Checks that a strip stored while the live results lists are being written still reaches them,
 * with one further writing however many requests came in. Each test starts a writing, waits until
 * its reading has read the competition files, stores a second strip and asks again, and only then
 * opens the gate. The counters are shared between the test and the readings, which run outside the
 * test's thread: write() returns while a reading still waits.
 */
#include "competitionfiles.h"
#include "fileio.h"
#include "liveresultswriter.h"
#include "workdir.h"

#include <QSemaphore>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>

// The writer against the real lists and competition files, with a reading of
// the files that the test holds back until a strip has been stored
// meanwhile: the writing it belongs to then writes lists without that strip.
class TestLiveResultsWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void stripDuringWritingLeadsToOneMoreWriting_data();
    void stripDuringWritingLeadsToOneMoreWriting();
    void quittingWritesTheListsStillDue();

private:
    // A writer whose readings count themselves and wait at the gate once
    // they have read.
    std::unique_ptr<LiveResultsWriter> makeWriter();
    void storeSecondStrip();

    std::unique_ptr<fileIO> m_store;
    QSemaphore m_gate;
    std::atomic<int> m_readings { 0 };
    std::atomic<int> m_running { 0 };
    std::atomic<int> m_mostAtOnce { 0 };
    bool m_liveResults = true;
};

static const QByteArray csvName = "vysledky.csv";

void TestLiveResultsWriter::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,0,\n13,Gamma Delta,1,\n");
    writeCompetitionFile("12.CSV", resultsLine(12, "9.7") + resultsLine(12, "8.4"));
    m_store = std::make_unique<fileIO>();
    // Takes back permits an earlier test released and did not use up, or the first reading would
    // pass the gate unheld.
    m_gate.acquire(m_gate.available());
    m_readings = 0;
    m_running = 0;
    m_mostAtOnce = 0;
    m_liveResults = true;
}

std::unique_ptr<LiveResultsWriter> TestLiveResultsWriter::makeWriter()
{
    return std::make_unique<LiveResultsWriter>(nullptr, [this] {
        // Looked at each time the writer asks for a job, so a test can switch the lists off
        // between two writings.
        if (!m_liveResults)
            return std::optional<LiveResultsWriter::Job>();
        ShooterEntriesReader read = [this, inner = m_store->shooterEntriesReader()] {
            const int running = ++m_running;
            m_mostAtOnce = std::max(m_mostAtOnce.load(), running);
            std::vector<ShooterEntry> entries = inner();
            // Counted only after the files are read: once the test sees 1, the entries in hand can
            // no longer contain the strip it stores next.
            ++m_readings;
            m_gate.acquire();
            --m_running;
            return entries;
        };
        return std::optional(LiveResultsWriter::Job { read, { 1, 1 }, CompetitionInfo(), {} });
    });
}

void TestLiveResultsWriter::storeSecondStrip()
{
    writeCompetitionFile("13.CSV", resultsLine(13, "10.1") + resultsLine(13, "10.2"));
}

void TestLiveResultsWriter::stripDuringWritingLeadsToOneMoreWriting_data()
{
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("switchedOff");
    QTest::addColumn<int>("readings");
    QTest::newRow("one strip") << 1 << false << 2;
    // Three requests during one writing still add a single writing: 1 + 1 = 2 readings.
    QTest::newRow("three strips") << 3 << false << 2;
    QTest::newRow("lists switched off meanwhile") << 1 << true << 1;
}

void TestLiveResultsWriter::stripDuringWritingLeadsToOneMoreWriting()
{
    QFETCH(int, requests);
    QFETCH(bool, switchedOff);
    QFETCH(int, readings);
    std::unique_ptr<LiveResultsWriter> writer = makeWriter();
    writer->write();
    QTRY_COMPARE(m_readings.load(), 1);
    storeSecondStrip();
    for (int i = 0; i < requests; ++i)
        writer->write();
    m_liveResults = !switchedOff;
    m_gate.release(10);

    QTRY_COMPARE(m_readings.load(), readings);
    QTRY_COMPARE(m_running.load(), 0);
    writer.reset();
    // Destroying the writer must not add a reading, which a request still left over would do.
    QCOMPARE(m_readings.load(), readings);
    QCOMPARE(m_mostAtOnce.load(), 1);
    const QByteArray lists = readFile(csvName);
    QVERIFY(lists.contains(";12;Alpha Beta;;;;18,1;"));
    // 10.1 + 10.2 = 20.3, written with a decimal comma; competitor 12 has 9.7 + 8.4 = 18.1.
    QCOMPARE(lists.contains(";13;Gamma Delta;;;;20,3;"), !switchedOff);
}

void TestLiveResultsWriter::quittingWritesTheListsStillDue()
{
    std::unique_ptr<LiveResultsWriter> writer = makeWriter();
    writer->write();
    QTRY_COMPARE(m_readings.load(), 1);
    storeSecondStrip();
    writer->write();
    m_gate.release(10);
    // Gone before the first writing has told it is done.
    writer.reset();
    // The destructor has to see the writing under way through and then do the one still due, so
    // both readings are over here.
    QCOMPARE(m_readings.load(), 2);
    QVERIFY(readFile(csvName).contains(";13;Gamma Delta;;;;20,3;"));
}

QTEST_MAIN(TestLiveResultsWriter)
#include "tst_liveresultswriter.moc"
