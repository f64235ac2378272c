#ifndef FILESIZELIMIT_H
#define FILESIZELIMIT_H

#include <QTest>
#include <QtGlobal>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

// Makes writes past the given file size fail (EFBIG) for the whole test process
// while the object lives: the way to make writes fail when tests run as root,
// who ignores file permissions. SIGXFSZ is ignored meanwhile, so a write past
// the limit returns an error instead of ending the process. Windows has no
// such limit: there only an unlimited one is in force.
class FileSizeLimit
{
public:
    // No limit at all: writes go as far as the disk takes them.
    static constexpr qint64 unlimited = -1;

    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Whether the limit asked for is in force.
    bool isActive() const { return m_active; }

private:
#ifndef Q_OS_WIN
    rlimit m_previous {};
    void (*m_previousHandler)(int) = nullptr;
#endif
    bool m_active = false;
};

// Fails the test function when the limit could not be set; skips it where no
// file size limit exists (Windows). Arm the answers to modal boxes after it:
// a skipped function would leave them waiting for a later test's box.
#ifdef Q_OS_WIN
#define VERIFY_FILE_SIZE_LIMIT(limit)                                                              \
    if (!(limit).isActive())                                                                       \
    QSKIP("Windows has no file size limit to make writes fail")
#else
#define VERIFY_FILE_SIZE_LIMIT(limit) QVERIFY((limit).isActive())
#endif

#endif // FILESIZELIMIT_H
