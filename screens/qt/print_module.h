// The page printer as a module of its own (Qt's print support and CUPS with it), loaded at the first
// print: its one entry, and where the program finds it.
#pragma once

#include "base/shell.h"
#include "screens/qt/page_printer.h"

#include <QString>

// The entry the module exports, by this name, unmangled.
#define PORUKANO_PRINT_ENTRY "porukano_print_page"
extern "C" void porukano_print_page(const porukano::Page* page, const porukano::PrintServerWait* wait,
                                    porukano::PrintOutcome* outcome);

namespace porukano {

// The module's file: beside the program (the build), then where the program's installation keeps it;
// empty when there is none.
QString printModulePath();
// Logs where it lies (category porukano.printing), for a teacher or a test that asks, without loading it.
void logPrintModulePath();

// The page printed as printPage() prints it, through the module, loaded the first time; without the
// module the page is neither printed nor saved.
PrintOutcome printPageThroughModule(const Page& page, const PrintServerWait& wait = {});

}  // namespace porukano
