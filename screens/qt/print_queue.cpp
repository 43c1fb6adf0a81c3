// One thread a page: libcups reads its server afresh on each new thread, and a page waits for the
// one before it, so that two prints neither interleave nor get lost.
#include "screens/qt/print_queue.h"

#include <QMetaObject>

#include <utility>

namespace porukano {

PrintQueue::PrintQueue(Finished finished, PrintServerWait wait) : finished_(std::move(finished)), wait_(wait) {
    wait_.giveUp = &giveUp_;
}

PrintQueue::~PrintQueue() {
    {
        const std::lock_guard ending(ending_);
        giveUp_ = true;
    }
    if (sender_.joinable()) sender_.join();
    for (std::size_t i = 1; i < pages_.size(); ++i) printPageThroughModule(pages_[i], wait_);
}

void PrintQueue::add(const Page& page) {
    pages_.push_back(page);
    if (pages_.size() == 1) sendFirst();
}

// The sender works on its own copy; its outcome comes back as a queued call, unless the queue has
// begun to end: nothing is posted to it while it is being destroyed.
void PrintQueue::sendFirst() {
    sender_ = std::thread([this, page = pages_.front(), wait = wait_] {
        const PrintOutcome outcome = printPageThroughModule(page, wait);
        const std::lock_guard ending(ending_);
        if (!giveUp_) QMetaObject::invokeMethod(this, [this, outcome] { firstDone(outcome); }, Qt::QueuedConnection);
    });
}

void PrintQueue::firstDone(const PrintOutcome& outcome) {
    sender_.join();
    const PrintFinished finished{pages_.front().window, outcome};
    pages_.pop_front();
    if (!pages_.empty()) sendFirst();
    finished_(finished);
}

}  // namespace porukano
