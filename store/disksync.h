#ifndef DISKSYNC_H
#define DISKSYNC_H

class QFileDevice;

// Waits until what was written to an open file is on the disk itself, not only
// in the system's cache, so a power cut after this returns loses none of it.
// False when the system cannot say so (the disk failed, the device is gone).
// Qt offers this for a QFile nowhere (QSaveFile does it inside commit()).
bool syncToDisk(QFileDevice &file);

#endif // DISKSYNC_H
