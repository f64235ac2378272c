#ifndef RUNNINGPROCESS_H
#define RUNNINGPROCESS_H

#include <QtGlobal>

// Whether a process of this computer with that id runs. Qt has no call for it:
// this is the one platform call of the competition lock.
bool isProcessRunning(qint64 pid);

#endif // RUNNINGPROCESS_H
