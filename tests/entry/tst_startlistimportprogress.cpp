#include "competition.h"
#include "competitionsettings.h"
#include "lockheldelsewhere.h"
#include "logandconfig.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "workdir.h"

#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <memory>

// The start list import as the operator lives it: off the window's thread,
// with its progress, Cancel, quitting and the question before a huge file.

namespace {

const QByteArray header = "Cup\n\npistole\n\n;;1.1.2024\n\n\n\n";
const QByteArray twoCompetitors = header + "1;;12;Novák;Jan;;;;5\n2;;13;Malá;Eva;;;;6\n";
const QString cancelledText =
        QStringLiteral("Import startovní listiny byl zrušen, nic nebylo importováno.");

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QProgressDialog *shownProgress()
{
    auto dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Accepts the column choice; then keeps the text of the box that ends the import.
void acceptColumnsThenKeepBox(QString *text)
{
    answerNextModal([text](QWidget *columns) {
        QVERIFY(columns->objectName() == QStringLiteral("startListColumnsDialog"));
        qobject_cast<QDialog *>(columns)->accept();
        answerNextMessageBoxAfterProgress("OK", nullptr, text);
    });
}

} // namespace

class StartListImportProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cancelBeforeTheWriteImportsNothing_data();
    void cancelBeforeTheWriteImportsNothing();
    void secondImportWhileOneRunsIsRefused();
    void quittingWhileTheImportWaitsCancelsIt();
    void windowAnswersDuringALargeImport();
    void startListOverTenMegabytesAsksFirst_data();
    void startListOverTenMegabytesAsksFirst();

private:
    std::unique_ptr<MainWindow> m_window;
};

void StartListImportProgressTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    Competition::instance().change([](CompetitionValues &values) {
        values.info.competitionName = QStringLiteral("před importem");
    });
    writeFile(QStringLiteral("list.csv"), twoCompetitors);
}

void StartListImportProgressTest::cleanup()
{
    m_window.reset();
}

void StartListImportProgressTest::cancelBeforeTheWriteImportsNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Zrušit") << "button";
    QTest::newRow("Escape") << "escape";
    // The dialog's one button has the focus: Enter cancels too, the safe answer.
    QTest::newRow("Enter") << "enter";
}

void StartListImportProgressTest::cancelBeforeTheWriteImportsNothing()
{
    QFETCH(QString, how);
    QString text;
    {
        LockHeldElsewhere lock;
        acceptColumnsThenKeepBox(&text);
        emit m_window->setStartListFileName(QStringLiteral("list.csv"));
        QTRY_VERIFY(shownProgress());
        QProgressDialog *progress = shownProgress();
        QCOMPARE(progress->windowTitle(), QStringLiteral("Import startovní listiny"));
        QVERIFY(progress->windowModality() != Qt::NonModal);
        if (how == QLatin1String("button"))
            progress->findChild<QPushButton *>()->click();
        else
            QTest::keyClick(QApplication::focusWidget(),
                            how == QLatin1String("escape") ? Qt::Key_Escape : Qt::Key_Return);
    }
    QTRY_COMPARE(text, cancelledText);
    QCOMPARE(m_window->statusBar()->currentMessage(), cancelledText);
    QCOMPARE(readFile(QStringLiteral("shooters.csv")), QByteArray());
    QCOMPARE(readFile(QStringLiteral("targets.csv")), QByteArray());
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("před importem"));
    QVERIFY(logMessages().contains(
            QStringLiteral("<INFO> Start list import cancelled, nothing imported")));
}

void StartListImportProgressTest::secondImportWhileOneRunsIsRefused()
{
    QString text;
    {
        LockHeldElsewhere lock;
        acceptColumnsThenKeepBox(&text);
        emit m_window->setStartListFileName(QStringLiteral("list.csv"));
        QVERIFY(!QApplication::activeModalWidget());
        // No column choice opens for a second list while the first is imported.
        QStringList opened;
        rejectAnyModal(&opened, 100);
        emit m_window->setStartListFileName(QStringLiteral("list.csv"));
        QCOMPARE(m_window->statusBar()->currentMessage(),
                 QStringLiteral("Import startovní listiny už probíhá, další nelze spustit."));
        QTest::qWait(150);
        QCOMPARE(opened, QStringList());
    }
    QTRY_VERIFY(text.startsWith(QStringLiteral("Přidáno závodníků: 2\n")));
    QCOMPARE(readFile(QStringLiteral("shooters.csv")),
             QByteArray("12,Novák Jan,0,5\n13,Malá Eva,0,6\n"));
    QCOMPARE(readFile(QStringLiteral("targets.csv")), QByteArray("12,5,\n13,6,\n"));
}

// Quitting does not wait for a lock another station holds: the import is
// cancelled, and the files stay whole.
void StartListImportProgressTest::quittingWhileTheImportWaitsCancelsIt()
{
    QString text;
    {
        LockHeldElsewhere lock(1500);
        acceptColumnsThenKeepBox(&text);
        emit m_window->setStartListFileName(QStringLiteral("list.csv"));
        QTRY_VERIFY(shownProgress());
        QVERIFY(m_window->close());
    }
    QVERIFY(!m_window->isVisible());
    QVERIFY(!shownProgress());
    QCOMPARE(readFile(QStringLiteral("shooters.csv")), QByteArray());
    QCOMPARE(readFile(QStringLiteral("targets.csv")), QByteArray());
    QVERIFY(logMessages().contains(
            QStringLiteral("<INFO> Start list import cancelled, nothing imported")));
    // No box waits for the operator who quit.
    QTest::qWait(100);
    QCOMPARE(text, QString());
}

void StartListImportProgressTest::windowAnswersDuringALargeImport()
{
    const int competitors = 20000;
    QByteArray list = header;
    for (int number = 1; number <= competitors; ++number)
        list += QStringLiteral("%1;;%1;Závodník;Číslo%1;SSK;Muži;;%1\n").arg(number).toUtf8();
    writeFile(QStringLiteral("list.csv"), list);

    QString text;
    int ticksBeforeBox = -1;
    int ticks = 0;
    QTimer ticking;
    ticking.setInterval(5);
    connect(&ticking, &QTimer::timeout, [&ticks] { ++ticks; });
    answerNextModal([&](QWidget *columns) {
        qobject_cast<QDialog *>(columns)->accept();
        ticking.start();
        answerNextMessageBoxAfterProgress("OK", nullptr, &text);
    });
    // The box stops the ticks that count, opening in the window's thread.
    QTimer boxWatch;
    boxWatch.setInterval(1);
    connect(&boxWatch, &QTimer::timeout, [&] {
        if (ticksBeforeBox < 0 && qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            ticksBeforeBox = ticks;
    });
    boxWatch.start();
    emit m_window->setStartListFileName(QStringLiteral("list.csv"));
    QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 30000);
    QVERIFY2(ticksBeforeBox >= 5, qPrintable(QString::number(ticksBeforeBox)));
    QVERIFY(text.startsWith(QStringLiteral("Přidáno závodníků: 20000\nPřidáno dvojic startovní "
                                           "číslo – terč: 20000")));
    QCOMPARE(readFile(QStringLiteral("shooters.csv")).count('\n'), competitors);
    QCOMPARE(readFile(QStringLiteral("targets.csv")).count('\n'), competitors);
}

void StartListImportProgressTest::startListOverTenMegabytesAsksFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("imported");
    QTest::newRow("Enter keeps the default Ne") << "enter" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("Ne") << "Ne" << false;
    QTest::newRow("Ano") << "Ano" << true;
}

// A broken export: one name of ten million letters.
void StartListImportProgressTest::startListOverTenMegabytesAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, imported);
    writeFile(QStringLiteral("list.csv"),
              header + "1;;12;Novák;" + QByteArray(10000000, 'a') + ";;;;5\n");

    QString question;
    QString defaultButton;
    QString summary;
    answerNextModal([&](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        question = box->text();
        defaultButton = box->defaultButton()->text();
        if (imported)
            acceptColumnsThenKeepBox(&summary);
        if (answer == QLatin1String("enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (answer == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == answer)
                    button->click();
            }
    });
    emit m_window->setStartListFileName(QStringLiteral("list.csv"));
    // Thousands are grouped by non-breaking spaces, as Czech writes them.
    QCOMPARE(
            question,
            QStringLiteral("Soubor %1 má 10\u00a0000\u00a0047 bajtů, víc než 10\u00a0000\u00a0000. "
                           "Tak velkou startovní listinu registrační systémy nevytvářejí: může "
                           "jít o jiný nebo poškozený soubor.\n\nPřesto ho importovat?")
                    .arg(QDir::toNativeSeparators(QFileInfo("list.csv").absoluteFilePath())));
    QCOMPARE(defaultButton, QStringLiteral("Ne"));
    if (!imported) {
        QCOMPARE(m_window->statusBar()->currentMessage(),
                 QStringLiteral("Startovní listina nebyla importována."));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(readFile(QStringLiteral("shooters.csv")), QByteArray());
        QCOMPARE(competitionInfo().competitionName, QStringLiteral("před importem"));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!summary.isEmpty(), 20000);
    const QString name = "Novák " + QString(94, 'a');
    QCOMPARE(readFile(QStringLiteral("shooters.csv")), ("12," + name + ",0,5\n").toUtf8());
    QVERIFY2(summary.contains("\n\nZkrácené texty (1):\nřádek 9: startovní číslo „12“, " + name
                              + " – jméno zkráceno na 100 znaků"),
             qPrintable(summary));
}

QTEST_MAIN(StartListImportProgressTest)
#include "tst_startlistimportprogress.moc"
