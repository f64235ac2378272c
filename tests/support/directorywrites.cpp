#include "directorywrites.h"

#include <QFile>
#include <QMap>

#include <sys/inotify.h>
#include <unistd.h>

DirectoryWrites::DirectoryWrites(const QString &folder)
    : descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (descriptor >= 0)
        inotify_add_watch(descriptor, QFile::encodeName(folder).constData(),
                          IN_CLOSE_WRITE | IN_MOVED_TO);
}

DirectoryWrites::~DirectoryWrites()
{
    if (descriptor >= 0)
        close(descriptor);
}

int DirectoryWrites::of(const QString &fileName)
{
    if (descriptor < 0)
        return -1;
    int count = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    ssize_t length;
    while ((length = read(descriptor, buffer, sizeof buffer)) > 0) {
        for (char *at = buffer; at < buffer + length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            if (event->len > 0 && QFile::decodeName(event->name) == fileName)
                ++count;
            at += sizeof(inotify_event) + event->len;
        }
    }
    return count;
}
