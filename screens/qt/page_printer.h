// A page on paper: the system's default printer through CUPS, or a PDF file in the user's folders when
// there is no printer or it cannot take the job.
#pragma once

#include "base/shell.h"

#include <QDateTime>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>

namespace porukano {

// How long a print waits for the print server, from its first question to the end of the job, before
// the page goes into a PDF file; a flag that ends the wait at once (the program is ending); and the
// clock the wait is measured on, in milliseconds: the system's steady clock unless a test sets its own.
struct PrintServerWait {
    int timeLimitMs = 10000;
    const std::atomic<bool>* giveUp = nullptr;
    std::function<std::int64_t()> clockMs;
};

// Where a page goes when no printer takes it: the documents folder, then the home folder, then the
// temporary folder, which alone is left when there is no home of one's own (HOME unset, empty or /).
QStringList pdfFolders();

// Prints the page as one page on the default printer, without a dialog, at the printer's full
// resolution: true size from the top-left of the printable area of the printer's default paper,
// shrunk with its proportions kept only when it would not fit. Without a printer, when the print
// server has not taken the whole job within the wait, or when the printer cannot take it, the page goes the
// same way onto A4 in a PDF file in the first of `folders` that exists and can be written (never the
// top folder /), named for the page and `when`, as a new file: an existing file or link of that name
// gets the next number. It may take as long as the wait: call it off the windows' thread.
PrintOutcome printPage(const Page& page, const QStringList& folders, const QDateTime& when,
                       const PrintServerWait& wait = {});

// The same into pdfFolders(), named for the present local time.
PrintOutcome printPage(const Page& page, const PrintServerWait& wait = {});

}  // namespace porukano
