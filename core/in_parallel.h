#pragma once

#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// Runs job(i) for every i from 0 to count - 1, spread over the machine's
// cores, for work on many poems that each can be done on its own (lylib's
// import of a whole data set: its files read, its poems checked and
// encoded; the search's fold of a library). A few items run on the calling
// thread alone. job must touch nothing but what belongs to its i (and what
// is safe to read from several threads at once: GBK conversion keeps a
// converter per thread).
template <typename Job>
void In_Parallel(qsizetype count, const Job &job)
{
    const qsizetype threads = std::clamp<qsizetype>(QThread::idealThreadCount(), 1, 8);
    // Small batches keep the threads busy to the end; few items are not
    // worth a thread.
    const qsizetype batch = std::max<qsizetype>(1, std::min<qsizetype>(256, count / (threads * 4)));
    if (threads == 1 || count < 2 * batch) {
        for (qsizetype i = 0; i < count; ++i)
            job(i);
        return;
    }
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        for (qsizetype start = next.fetch_add(batch); start < count; start = next.fetch_add(batch)) {
            for (qsizetype i = start; i < std::min(count, start + batch); ++i)
                job(i);
        }
    };
    std::vector<std::thread> pool;
    for (qsizetype t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread &thread : pool)
        thread.join();
}
