// A page on paper: the system's default printer through Qt's print support, or a PDF file in the
// user's folders when there is no printer or it cannot take the job.
#pragma once

#include "base/shell.h"

#include <QDateTime>
#include <QStringList>

namespace porukano {

// Where a page goes when no printer takes it: the documents folder, then the home folder.
QStringList pdfFolders();

// Prints the page as one page on the default printer, without a dialog, at the printer's full
// resolution: true size from the top-left of the printable area of the printer's default paper,
// shrunk with its proportions kept only when it would not fit. Without a printer, or when the
// printer cannot take the job, the page goes the same way onto A4 in a PDF file in the first of
// `folders` that exists and can be written, named for the page and `when`.
PrintOutcome printPage(const Page& page, const QStringList& folders, const QDateTime& when);

// The same into pdfFolders(), named for the present local time.
PrintOutcome printPage(const Page& page);

}  // namespace porukano
