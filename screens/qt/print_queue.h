// Pages printed one after another on a thread of their own, so that a print server that is slow or
// gone never stops the windows; what became of each comes back on the windows' thread, in order.
#pragma once

#include "base/shell.h"
#include "screens/qt/print_module.h"

#include <QObject>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace porukano {

class PrintQueue : public QObject {
    Q_OBJECT

public:
    using Finished = std::function<void(const PrintFinished&)>;

    // `finished` is called on the thread that made the queue, once for every page added.
    explicit PrintQueue(Finished finished, PrintServerWait wait = {});
    // Stops waiting for the print server and waits for the page on its way, if any; the pages still
    // waiting go into PDF files, so that none is lost when the program ends.
    ~PrintQueue() override;

    // The page goes after those still waiting; a copy is kept until it is done with.
    void add(const Page& page);
    bool busy() const { return !pages_.empty(); }

private:
    void sendFirst();
    void firstDone(const PrintOutcome& outcome);

    Finished finished_;
    PrintServerWait wait_;
    std::atomic<bool> giveUp_{false};
    std::mutex ending_;  // the end sets giveUp_ between a sender's look at it and its post, never during
    std::deque<Page> pages_;  // the first is on its way
    std::thread sender_;
};

}  // namespace porukano
