/*
 * Checks the table that ShotsModel builds from a Shooter: its row and column counts, cell texts,
 * headers, change signals and log lines. Each test builds a Shooter with shooterWith, hands it to
 * setShooter and reads the result back through the model interface or an attached QTableView.
 * Slots ending in _data fill a table of cases, and Qt Test runs the slot of the same base name
 * once for each row of it. init and cleanup wrap every such run with a fresh working directory and
 * Logger, so log checks don't see messages of earlier tests.
 */
#include "logandconfig.h"
#include "logger.h"
#include "shotsmodel.h"
#include "workdir.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

class ShotsModelTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsGrowWithStartedSeries_data();
    void rowsGrowWithStartedSeries();
    void cellTexts_data();
    void cellTexts();
    void onlyDisplayRoleHasContent();
    void headerNumbersShotsAndMarksTheSum();
    void setShooterLogsAndReplacesAllRowsInOrder();
    void setShooterKeepsAttachedViewInStep();
    void setShooterTakesACopyThatDropsInvalidShots();
    void finalIsShownInSeriesThenPairs_data();
    void finalIsShownInSeriesThenPairs();
    void switchingToTheFinalChangesTheColumns();

private:
    // Held by pointer so that init can build it after the directory change and cleanup can destroy
    // it before the next run.
    std::unique_ptr<Logger> logger;
};

// The shots go in as text in the order given, all at position 0.0;0.0, so a value's index in the
// list decides its row and column in the model.
static Shooter shooterWith(int scoring, const QStringList &values)
{
    Shooter shooter;
    shooter.setScoring(scoring);
    for (const QString &value : values)
        shooter.addShot(value, QStringLiteral("0.0"), QStringLiteral("0.0"));
    return shooter;
}

// A count of 0 gives an empty list, which the case without shots relies on.
static QStringList repeated(const QString &value, int count)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << value;
    return values;
}

// The directory is entered first, so any relative path the Logger uses while it is built resolves
// inside the fresh folder.
void ShotsModelTest::init()
{
    enterFreshWorkingDirectory();
    logger = std::make_unique<Logger>();
}

void ShotsModelTest::cleanup()
{
    logger.reset();
}

// Ten shots fill a row and six rows are the minimum. 60 shots still fit the six, shot 61 opens row
// seven, 70 fill it, and 71 need an eighth.
void ShotsModelTest::rowsGrowWithStartedSeries_data()
{
    QTest::addColumn<int>("shots");
    QTest::addColumn<int>("rows");

    QTest::newRow("none") << 0 << 6;
    QTest::newRow("one series") << 10 << 6;
    QTest::newRow("six full series") << 60 << 6;
    QTest::newRow("a seventh series started") << 61 << 7;
    QTest::newRow("seven full series") << 70 << 7;
    QTest::newRow("an eighth series started") << 71 << 8;
}

void ShotsModelTest::rowsGrowWithStartedSeries()
{
    QFETCH(int, shots);
    QFETCH(int, rows);
    ShotsModel model;
    model.setShooter(shooterWith(1, repeated(QStringLiteral("9.5"), shots)));
    QCOMPARE(model.rowCount(), rows);
    // Ten shot columns plus the sum, whatever the number of shots.
    QCOMPARE(model.columnCount(), 11);
}

// Rows and columns count from 0, and column 10 is the sum. Scoring 1 shows tenths and 0 whole
// points.
void ShotsModelTest::cellTexts_data()
{
    QTest::addColumn<int>("scoring");
    QTest::addColumn<QStringList>("shots");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("text");

    const int decimal = 1;
    const int whole = 0;
    // An invalid QVariant stands for a cell without content, which is not the same as a cell
    // showing 0.
    const QVariant empty;
    const QStringList two { "10.4", "9.8" };
    QTest::newRow("decimal shot") << decimal << two << 0 << 0 << QVariant("10.4");
    QTest::newRow("decimal second shot") << decimal << two << 0 << 1 << QVariant("9.8");
    QTest::newRow("decimal sum") << decimal << two << 0 << 10 << QVariant("20.2");
    QTest::newRow("missing shot is empty") << decimal << two << 0 << 2 << empty;
    QTest::newRow("sum of an empty row is empty") << decimal << two << 1 << 10 << empty;
    QTest::newRow("whole-point shot") << whole << two << 0 << 0 << QVariant("10");
    QTest::newRow("whole-point shot floored") << whole << two << 0 << 1 << QVariant("9");
    // Each shot is floored before adding: 10 + 9 = 19, whereas flooring the sum of 20.2 would give
    // 20.
    QTest::newRow("whole-point sum") << whole << two << 0 << 10 << QVariant("19");
    QTest::newRow("unknown scoring counts whole points") << 2 << two << 0 << 10 << QVariant("19");

    // A miss is a fired shot worth nothing, so its cell must show a zero, while the place after
    // the last shot stays empty.
    const QStringList withMiss { "9.9", "0.0", "10.0" };
    QTest::newRow("decimal miss shows") << decimal << withMiss << 0 << 1 << QVariant("0.0");
    QTest::newRow("whole-point miss shows 0") << whole << withMiss << 0 << 1 << QVariant("0");
    QTest::newRow("whole-point missing shot is empty") << whole << withMiss << 0 << 3 << empty;
    QTest::newRow("whole-point sum with a miss") << whole << withMiss << 0 << 10 << QVariant("19");
    QTest::newRow("decimal sum with a miss") << decimal << withMiss << 0 << 10 << QVariant("19.9");

    // Ten misses fill row 0 and the two hits fall in row 1. A sum of zero must still be shown when
    // the row has shots, so emptiness can't be decided from the sum. Row 1 gives 8.3 + 10.7 = 19.0
    // in tenths and 8 + 10 = 18 in whole points.
    const QStringList missesThenHits = repeated("0.0", 10) + QStringList { "8.3", "10.7" };
    QTest::newRow("decimal row of misses shows the shots")
            << decimal << missesThenHits << 0 << 9 << QVariant("0.0");
    QTest::newRow("decimal row of misses sums to 0.0")
            << decimal << missesThenHits << 0 << 10 << QVariant("0.0");
    QTest::newRow("whole-point row of misses sums to 0")
            << whole << missesThenHits << 0 << 10 << QVariant("0");
    QTest::newRow("decimal next row sum")
            << decimal << missesThenHits << 1 << 10 << QVariant("19.0");
    QTest::newRow("whole-point next row sum")
            << whole << missesThenHits << 1 << 10 << QVariant("18");

    // Sums are the exact tenths the operator adds up.
    QTest::newRow("ten times 9.7") << decimal << repeated("9.7", 10) << 0 << 10 << QVariant("97.0");
    QTest::newRow("ten times 10.9")
            << decimal << repeated("10.9", 10) << 0 << 10 << QVariant("109.0");
    // Floored shot by shot this is 10 × 9 = 90, not the 97 that the sum in tenths would give.
    QTest::newRow("whole ten times 9.7")
            << whole << repeated("9.7", 10) << 0 << 10 << QVariant("90");
    // The first six shots make 62.1 and the last four 39.2. Most of these values have no exact
    // binary form, so the case catches a sum that drifts while adding.
    QTest::newRow("decimal series of 101.3")
            << decimal << QStringList { "10.1", "10.2", "10.3", "10.4", "10.5",
                                        "10.6", "9.9",  "9.8",  "9.7",  "9.8" }
            << 0 << 10 << QVariant("101.3");

    // Shot 61 has index 60, hence row 60 / 10 = 6 and column 0. Row 5 holds shots 51 to 60 and
    // must not take in the 7.6.
    const QStringList sixtyOne = repeated("10.0", 60) + QStringList { "7.6" };
    QTest::newRow("61st shot in row 6") << decimal << sixtyOne << 6 << 0 << QVariant("7.6");
    QTest::newRow("62nd shot missing") << decimal << sixtyOne << 6 << 1 << empty;
    QTest::newRow("sum of the 61st shot") << decimal << sixtyOne << 6 << 10 << QVariant("7.6");
    QTest::newRow("whole sum of the 61st shot") << whole << sixtyOne << 6 << 10 << QVariant("7");
    QTest::newRow("sixth series sum") << decimal << sixtyOne << 5 << 10 << QVariant("100.0");
}

void ShotsModelTest::cellTexts()
{
    QFETCH(int, scoring);
    QFETCH(QStringList, shots);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QVariant, text);

    ShotsModel model;
    model.setShooter(shooterWith(scoring, shots));
    const QVariant shown = model.data(model.index(row, column));
    // Validity is compared on its own because an invalid QVariant also converts to an empty
    // string, so comparing texts alone would let an empty cell and an empty text pass as equal.
    QCOMPARE(shown.isValid(), text.isValid());
    QCOMPARE(shown.toString(), text.toString());
}

// Looks at a shot cell and a sum cell, since the two could be answered by different branches of
// data().
void ShotsModelTest::onlyDisplayRoleHasContent()
{
    ShotsModel model;
    model.setShooter(shooterWith(1, { "9.5" }));
    for (int role : { Qt::EditRole, Qt::ToolTipRole, Qt::TextAlignmentRole, Qt::UserRole }) {
        QVERIFY(!model.data(model.index(0, 0), role).isValid());
        QVERIFY(!model.data(model.index(0, 10), role).isValid());
    }
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
}

// No shooter is set, so the match layout of eleven columns must be there from construction. The
// last header is the capital sigma, U+03A3.
void ShotsModelTest::headerNumbersShotsAndMarksTheSum()
{
    ShotsModel model;
    QStringList texts;
    for (int section = 0; section < model.columnCount(); ++section)
        texts << model.headerData(section, Qt::Horizontal).toString();
    QCOMPARE(texts,
             QStringList({ "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                           QString(QChar(0x03A3)) }));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

// Goes from 61 shots (7 rows) to 10 shots (6 rows), so the removed and inserted ranges differ and
// a mix-up of old and new counts shows.
void ShotsModelTest::setShooterLogsAndReplacesAllRowsInOrder()
{
    ShotsModel model;
    model.setShooter(shooterWith(1, repeated("9.0", 61)));

    // The spies are attached after the first setShooter, so they count the signals of the second
    // call alone.
    QSignalSpy aboutToRemove(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy aboutToInsert(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QStringList order;
    // Builds one slot per signal, all writing to the same list. Separate spies can't tell the
    // order between different signals; this list can, and it also notes the row count a listener
    // would read at that moment.
    const auto record = [&order, &model](const char *name) {
        return [&order, &model, name] {
            // The new shots are in place before any notification goes out.
            order << QStringLiteral("%1 (rows %2)").arg(QLatin1String(name)).arg(model.rowCount());
        };
    };
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, record("aboutToRemove"));
    connect(&model, &QAbstractItemModel::rowsRemoved, this, record("removed"));
    connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, this, record("aboutToInsert"));
    connect(&model, &QAbstractItemModel::rowsInserted, this, record("inserted"));
    connect(&model, &QAbstractItemModel::dataChanged, this, record("changed"));

    model.setShooter(shooterWith(1, repeated("9.0", 10)));

    // The count is 6 even in the first signal, although the rows being announced for removal are
    // the 7 old ones.
    QCOMPARE(order,
             QStringList({ "aboutToRemove (rows 6)", "removed (rows 6)", "aboutToInsert (rows 6)",
                           "inserted (rows 6)", "changed (rows 6)" }));
    // The arguments are parent, first and last row. The last is inclusive, so 0 to 6 means seven
    // old rows, and 0 to 5 below six new ones.
    for (QSignalSpy *spy : { &aboutToRemove, &removed }) {
        QCOMPARE(spy->count(), 1);
        QCOMPARE(spy->at(0).at(0).value<QModelIndex>(), QModelIndex());
        QCOMPARE(spy->at(0).at(1).toInt(), 0);
        QCOMPARE(spy->at(0).at(2).toInt(), 6);
    }
    for (QSignalSpy *spy : { &aboutToInsert, &inserted }) {
        QCOMPARE(spy->count(), 1);
        QCOMPARE(spy->at(0).at(0).value<QModelIndex>(), QModelIndex());
        QCOMPARE(spy->at(0).at(1).toInt(), 0);
        QCOMPARE(spy->at(0).at(2).toInt(), 5);
    }
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), model.index(0, 0));
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), model.index(5, 10));
    // An empty list of roles means that all roles may have changed.
    QVERIFY(changed.at(0).at(2).value<QVector<int>>().isEmpty());

    const QStringList log = logMessages();
    // Only the last two messages are compared, because the first setShooter and the set-up may
    // have logged before them.
    QCOMPARE(log.mid(log.size() - 2), QStringList({ "<DEBUG> OldRows7", "<DEBUG> NewRows6" }));
}

// The view's header keeps its own section count from the model's signals, so a wrong range in a
// signal shows up here as a wrong count. 75 shots need 8 rows, and 12 shots fall back to the
// minimum of 6.
void ShotsModelTest::setShooterKeepsAttachedViewInStep()
{
    ShotsModel model;
    QTableView view;
    view.setModel(&model);
    view.show();
    model.setShooter(shooterWith(1, repeated("9.0", 75)));
    QCOMPARE(view.verticalHeader()->count(), 8);
    model.setShooter(shooterWith(1, repeated("9.0", 12)));
    QCOMPARE(view.verticalHeader()->count(), 6);
    // Equal counts still replace every row.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.setShooter(shooterWith(0, repeated("8.0", 3)));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(view.verticalHeader()->count(), 6);
    // The new shooter has whole-point scoring: 3 × 8 = 24, without a decimal.
    QCOMPARE(model.data(model.index(0, 10)).toString(), QStringLiteral("24"));
}

void ShotsModelTest::setShooterTakesACopyThatDropsInvalidShots()
{
    Shooter shooter = shooterWith(1, { "9.5", "8.5" });
    // insertShot reports success for the value with a decimal comma, so the rejection has to come
    // from setShooter. The warning text shows that the value goes through addShot there and is
    // left out, giving 9.5 + 8.5 = 18.0.
    QVERIFY(shooter.insertShot(2, QStringLiteral("9,5")));
    ShotsModel model;
    model.setShooter(shooter);
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("8.5"));
    QCOMPARE(model.data(model.index(0, 10)).toString(), QStringLiteral("18.0"));
    QVERIFY(logMessages().contains(QStringLiteral(
            "<WARNING> addShot(shotValue, xPos, yPos) failed at shot: 9,5;0.0;0.0")));
}

// A final is two series of seriesLength shots followed by pairs, with the sum in column
// seriesLength. Nine rows hold 2 × 5 + 7 × 2 = 24 shots, or 2 × 3 + 7 × 2 = 20 with three-shot
// series. shotNumber counts from 1 and is 0 where the cell belongs to no shot, such as a sum.
void ShotsModelTest::finalIsShownInSeriesThenPairs_data()
{
    QTest::addColumn<int>("seriesLength");
    QTest::addColumn<int>("shots");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("shotNumber");
    QTest::addColumn<QVariant>("text");

    // Final shot n is 9.n (10.0 for the tenth and twentieth), shown in tenths
    // even under whole-point match scoring.
    const QVariant empty;
    QTest::newRow("first shot") << 5 << 24 << 0 << 0 << 1 << QVariant("9.1");
    QTest::newRow("end of the first five-shot series") << 5 << 24 << 0 << 4 << 5 << QVariant("9.5");
    QTest::newRow("five-shot series sum") << 5 << 24 << 0 << 5 << 0 << QVariant("46.5");
    QTest::newRow("second five-shot series") << 5 << 24 << 1 << 4 << 10 << QVariant("10.0");
    QTest::newRow("second series sum") << 5 << 24 << 1 << 5 << 0 << QVariant("49.0");
    QTest::newRow("first pair") << 5 << 24 << 2 << 1 << 12 << QVariant("9.2");
    QTest::newRow("a pair holds two shots") << 5 << 24 << 2 << 2 << 0 << empty;
    // Row 2 holds shots 11 and 12: 9.1 + 9.2 = 18.3.
    QTest::newRow("pair sum") << 5 << 24 << 2 << 5 << 0 << QVariant("18.3");
    QTest::newRow("last pair") << 5 << 24 << 8 << 1 << 24 << QVariant("9.4");
    QTest::newRow("three-shot series") << 3 << 20 << 1 << 2 << 6 << QVariant("9.6");
    QTest::newRow("three-shot series sum") << 3 << 20 << 1 << 3 << 0 << QVariant("28.5");
    QTest::newRow("pair after three-shot series") << 3 << 20 << 2 << 0 << 7 << QVariant("9.7");
    // Row 3 holds shots 13 and 14. The cell already has its number 14 though the shot isn't fired,
    // so number and text are checked separately.
    QTest::newRow("shot still to come") << 5 << 13 << 3 << 1 << 14 << empty;
    QTest::newRow("sum of a started pair") << 5 << 13 << 3 << 5 << 0 << QVariant("9.3");
    QTest::newRow("sum of a pair to come") << 5 << 13 << 4 << 5 << 0 << empty;
    // Nine rows end at shot 24, so shots 25 and 26 open a tenth row.
    QTest::newRow("shots past a whole final go on in pairs")
            << 5 << 26 << 9 << 1 << 26 << QVariant("9.6");
}

// The row count check uses 24 shots as the limit of nine rows, so cases with three-shot series
// must stay within 20 shots.
void ShotsModelTest::finalIsShownInSeriesThenPairs()
{
    QFETCH(int, seriesLength);
    QFETCH(int, shots);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, shotNumber);
    QFETCH(QVariant, text);

    // The match shot of 8.5 must not appear in the final, and scoring 0 proves that the tenths
    // don't come from the match setting.
    Shooter shooter = shooterWith(0, { "8.5" });
    for (int n = 1; n <= shots; ++n) {
        shooter.addFinalShot(n % 10 == 0 ? QStringLiteral("10.0")
                                         : QStringLiteral("9.%1").arg(n % 10),
                             QStringLiteral("0.0"), QStringLiteral("0.0"));
    }
    ShotsModel model;
    model.setShooter(shooter, Stage::Final, seriesLength);
    QCOMPARE(model.columnCount(), seriesLength + 1);
    // One row per group, a whole final's nine at least.
    QCOMPARE(model.rowCount(), shots > 24 ? 10 : 9);
    QCOMPARE(model.shotNumberAt(row, column), shotNumber);
    const QVariant shown = model.data(model.index(row, column));
    QCOMPARE(shown.isValid(), text.isValid());
    QCOMPARE(shown.toString(), text.toString());
}

// Shows one shooter as match, final and match again, so columns left over from the previous layout
// would show in the view's header.
void ShotsModelTest::switchingToTheFinalChangesTheColumns()
{
    ShotsModel model;
    QTableView view;
    view.setModel(&model);
    view.show();
    Shooter shooter = shooterWith(0, repeated("9.0", 12));
    shooter.addFinalShot("10.4", "0.0", "0.0");
    model.setShooter(shooter);
    QCOMPARE(view.horizontalHeader()->count(), 11);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("9"));

    // Three shots and a sum make 4 columns, and the single final shot of 10.4 is also the sum of
    // its row.
    model.setShooter(shooter, Stage::Final, 3);
    QCOMPARE(view.horizontalHeader()->count(), 4);
    QCOMPARE(view.verticalHeader()->count(), 9);
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString(QChar(0x03A3)));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("10.4"));
    QCOMPARE(model.data(model.index(0, 3)).toString(), QStringLiteral("10.4"));

    model.setShooter(shooter);
    QCOMPARE(view.horizontalHeader()->count(), 11);
    // Shots 11 and 12 are in row 1, in whole points again: 9 + 9 = 18.
    QCOMPARE(model.data(model.index(1, 10)).toString(), QStringLiteral("18"));
}

// The QTableView tests need the application object that this macro creates.
QTEST_MAIN(ShotsModelTest)
#include "tst_shotsmodel.moc"
