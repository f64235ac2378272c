#ifndef TIMING_H
#define TIMING_H

#include <functional>
#include <vector>

// The times of repeated runs of one piece of work, in milliseconds.
struct Figures
{
    double best;
    double median;
    double worst;
};

// The competition sizes named on the command line, else the defaults.
std::vector<int> competitionSizes(int argc, char *argv[], const std::vector<int> &defaults);

// Times 'work' 'runs' times.
Figures measure(int runs, const std::function<void()> &work);
// The figures of times measured otherwise; at least one.
Figures figuresOf(std::vector<double> times);

#endif // TIMING_H
