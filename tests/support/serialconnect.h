#ifndef SERIALCONNECT_H
#define SERIALCONNECT_H

#include <QString>

class QMainWindow;

// Connects the main window to a device path the way the operator does: picks
// "Vlastní" in the port list of the serial settings dialog, types the path,
// presses "Použít", then triggers "Připojit". Returns whether the window is
// connected afterwards ("Odpojit" enabled). Use it with PtyPair::slavePath()
// or SimulatorProcess::devicePath().
bool connectThroughCustomPort(QMainWindow &window, const QString &devicePath);

#endif // SERIALCONNECT_H
