#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include <QString>

class QCoreApplication;

// The program's options: "--folder DIR" (the competition folder), "--station
// NAME" (this station's name, else the config key "station"), "--help" and
// "--version". The last two print their text and end the process. Returns
// false, after a message on standard error, when the program must stop with
// exit code 2 before any window opens. Needs no display: called on a
// QCoreApplication before the GUI starts, it lets Qt's own GUI options
// ("-platform", "-style", ...) through for the QApplication made after it.
bool applyCommandLine(QCoreApplication &application);

// The program's version, as "--version" and the About box give it.
QString programVersion();

// Makes the given folder the working directory, where the log, the shooters
// and targets files and the results page live. A leading "~" stands for the
// home folder and a leading "%DOCUMENTS%" for the user's Documents folder (the
// Start menu's shortcut on Windows gives "%DOCUMENTS%/Marksel"), a relative path starts from the
// current working directory, and a missing folder is created. Returns the operator's message when
// the folder cannot be created or entered, else an empty text.
QString enterCompetitionFolder(const QString &folder);

#endif // COMMANDLINE_H
