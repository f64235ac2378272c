#include "filesizelimit.h"

#ifdef Q_OS_WIN

// No limit is in force unless none was asked for.
FileSizeLimit::FileSizeLimit(qint64 bytes) : m_active(bytes == unlimited) { }

FileSizeLimit::~FileSizeLimit() = default;

#else

#include <csignal>

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (getrlimit(RLIMIT_FSIZE, &m_previous) != 0)
        return;
    rlimit limit = m_previous;
    limit.rlim_cur = bytes == unlimited ? RLIM_INFINITY : rlim_t(bytes);
    m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_active)
        setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
}

#endif
