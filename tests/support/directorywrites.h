#ifndef DIRECTORYWRITES_H
#define DIRECTORYWRITES_H

#include <QString>

// Counts the writes to the files of one folder from its construction on
// (Linux inotify): a file closed after writing, or another file renamed onto
// it (a replacement through QSaveFile), is one write.
class DirectoryWrites
{
public:
    explicit DirectoryWrites(const QString &folder);
    ~DirectoryWrites();
    DirectoryWrites(const DirectoryWrites &) = delete;
    DirectoryWrites &operator=(const DirectoryWrites &) = delete;

    // The writes to the file of that name seen so far.
    int of(const QString &fileName);

private:
    int descriptor = -1;
};

#endif // DIRECTORYWRITES_H
