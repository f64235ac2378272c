#ifndef APPENDFILE_H
#define APPENDFILE_H

#include <QByteArray>
#include <QString>

// Appends to a file, creating it when missing. A write that fails half way (disk
// full, size limit) is cut off again, so the file never ends in half a line. A
// file edited by hand may lack its last line end: it gets one first, or the new
// line would be glued to the old one.
bool appendToFile(const QString &path, const QByteArray &bytes);

#endif // APPENDFILE_H
