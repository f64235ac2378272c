/*
 * Times repeated work in milliseconds and reduces the times to best, median and worst; also reads
 * competition sizes from the command line.
 */
#include "timing.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>

Figures measure(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    QElapsedTimer clock;
    for (int run = 0; run < runs; ++run) {
        clock.start();
        work();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    return figuresOf(times);
}

Figures figuresOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    // With an even count the median is the upper middle value: index 2 of 4.
    return { times.front(), times[times.size() / 2], times.back() };
}

std::vector<int> competitionSizes(int argc, char *argv[], const std::vector<int> &defaults)
{
    std::vector<int> sizes;
    // Text that is no number becomes 0.
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    return sizes.empty() ? defaults : sizes;
}
