#ifndef APPENDFILE_H
#define APPENDFILE_H

#include <QByteArray>
#include <QString>

// Appends whole lines to a file, creating it when missing, in one write to the
// file's end, and returns true only once they are on the disk: a stop at any
// moment before leaves none of them, and a power cut after loses none.
// Call it under the competition lock: whether the file's last line lacks its
// line end (a hand edit) is read from the file's bytes now, and the missing one
// goes before the new lines, or the first of them would be glued to the old
// one. A write that fails half way (disk full, size limit) or that cannot be
// brought to the disk is cut off again, so the file keeps its old content.
// 'error' gets the system's text when it fails.
bool appendToFile(const QString &path, const QByteArray &lines, QString *error = nullptr);

#endif // APPENDFILE_H
