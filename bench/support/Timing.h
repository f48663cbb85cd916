#pragma once

#include <QElapsedTimer>
#include <algorithm>

// The shortest of several runs of work, in milliseconds: the figure least
// disturbed by whatever else the machine is doing.
template <typename F>
double bestOf(int runs, F work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}
