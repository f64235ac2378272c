#ifndef RESULTFORM_H
#define RESULTFORM_H

#include "competitionsettings.h"
#include "numberpairs.h"
#include "ranking.h"
#include "shooter.h"
#include "shotcorrection.h"
#include "startlistimporter.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>

QT_BEGIN_NAMESPACE
namespace Ui {
class ResultForm;
}
class QAction;
class QMenu;
QT_END_NAMESPACE

class DisagInputDialog;
class LiveResultsWriter;
class NoTargetNumberDialog;
class ShotsModel;
class StartNumberDialog;
class fileIO;
class keyEventReciever;

// The centre of the main window: the operator types the number of a target
// strip, the form finds the competitor through the number pairs and the
// shooters file, shows him with his shots and opens the strip input dialog
// while the scoring machine is connected. It owns the file store and the
// entry dialogs, keeps the number pairs and offers the shot-editing menu.
class ResultForm : public QWidget
{
    Q_OBJECT

public:
    explicit ResultForm(QWidget *parent = nullptr);
    ~ResultForm() override;

    DisagInputDialog *getDisagInputDialog() const { return disagInputDialog; }
    fileIO *getFileIO() const { return fileStore; }
    StartNumberDialog *getStartNumberDialog() const { return startNumberDialog; }
    competitionType currentDiscipline() const { return shooter->discipline(); }
    // How many shots each target of the strip being read carries: one in the
    // final, else the discipline's setting.
    int currentShotsPerTarget() const { return shooter->shotsPerTarget(); }
    // The target type the strip being read is set up for.
    int currentTarget() const { return settings.target; }
    bool isFinalMode() const { return stage == Stage::Final; }
    // The results lists score each discipline as the target settings say.
    static DisciplineScoring currentScoring();
    // The categories table with each category's course of fire, by which the
    // results lists rank in sections; empty: everyone shoots 60.
    static std::vector<Category> currentCategories();
    // The strips paired with each start number, for the competitors window.
    const NumberPairs &pairs() const { return numberPairs; }
    // Ends a start list import that runs, as quitting needs: cancelled when
    // its write has not begun, else waited for. What it did is taken over
    // without a box, but a write that failed has its box.
    void finishStartListImportNow();

public slots:
    // Shows the competitor in the form as a lookup would, without reading a
    // strip; his first strip (if any) becomes the one on show.
    void showCompetitorOf(int startNumber);

signals:
    void notNumber();
    void noTargetNumber(int targetNumber);
    void targetNrAlreadyExists(int targetNumber);
    void numberPairFromFileNeeded();
    // A pair was kept and, when new, stored in the targets file.
    void numberPairStored(int startNumber, int targetNumber);
    void setShooter();
    void startTimerAndSendFirstMessage();
    void stopTimerAndDontSendAnything();
    void startReading();
    void finalModeChanged(bool on);
    // What a command did, in one line for the main window's status bar.
    void statusMessage(const QString &text);

private slots:
    void addNumberPair(int startNumber, int targetNumber, bool stored);
    void addNumberPairOfUnpairedTarget(int startNumber, int targetNumber, bool stored);
    void clearNumberPairs();
    void setCompetitor();
    void notNumberDialog();
    void noTargetNumberDialog(int targetNumber);
    void refreshCompetitor();
    void targetNrAlreadyExistsDialog(int targetNumber);
    void startAsking();
    void stopAsking();
    void enableDisagButton();
    void disableDisagButton();
    // Asks about a very large file, lets the operator choose the columns and
    // starts the import off the window's thread; refused while one runs.
    void setStartListFileName(QString fileName);
    void startListImported(const std::shared_ptr<StartListImporter::Outcome> &outcome);
    void setResultsFolder(QString folder);
    void createShooterPDF();
    void createAllPDFs();
    void generateHTMLPage();
    void createResultsLists();
    void updateLiveResults();
    void writeLiveResults();
    void customMenuRequested(QPoint position);
    void deleteRow();
    void deleteShot();
    void insertShot();
    void focusStripField();
    void cleanNumberPairs();
    void cleanCurrentShooter();
    bool addShooter();
    bool addShooter(int nr);
    void showFileError(const QString &text);
    // Turns the final mode on or off after the values held in the input
    // dialog are settled; backing out of that question keeps the mode.
    void setFinalMode(bool on);

private:
    // The main window wires its menu commands and signals to the slots above.
    friend class MainWindow;

    void loadStoredPairs();
    void showCompetitor(int targetNumber, bool refreshOnly);
    void correctShots(const ShotCorrection &correction, const QString &change);
    // A strip already being read keeps the settings it started with
    // ('keepStripSettings'), even when the competition's change meanwhile.
    void displayShooter(const Shooter &found, int targetNumber, bool keepStripSettings = false);
    void showStage();
    void placeInputDialog();
    int shotNumberUnderMenu() const;

    Ui::ResultForm *ui = nullptr;
    keyEventReciever *enterFilter = nullptr;
    Shooter *shooter = nullptr;
    fileIO *fileStore = nullptr;
    ShotsModel *shotsModel = nullptr;
    DisagInputDialog *disagInputDialog = nullptr;
    StartNumberDialog *startNumberDialog = nullptr;
    NoTargetNumberDialog *noTargetNrDialog = nullptr;
    StartListImporter *startListImporter = nullptr;
    CompetitionSettings settings;
    NumberPairs numberPairs;
    bool disagInputDisabled = true;
    QMenu *contextMenu = nullptr;
    QAction *deleteRowAction = nullptr;
    QAction *deleteShotAction = nullptr;
    QAction *insertShotAction = nullptr;
    QPoint lastMenuPosition;
    LiveResultsWriter *liveResultsWriter = nullptr;
    bool liveResultsDue = false;
    // While the pairs of the targets file are read at start: the strips it
    // pairs twice, reported together once they are all read.
    bool loadingStoredPairs = false;
    QStringList storedPairConflicts;
    // The final mode: which of the competitor's files strips and corrections
    // go to. A run always starts with the match.
    Stage stage = Stage::Match;
};

#endif // RESULTFORM_H
