// The module's entry: the page printer, called from the program that loaded it.
#include "screens/qt/print_module.h"

#include "screens/qt/page_printer.h"

extern "C" __attribute__((visibility("default"))) void porukano_print_page(const porukano::Page* page,
                                                                           const porukano::PrintServerWait* wait,
                                                                           porukano::PrintOutcome* outcome) {
    *outcome = porukano::printPage(*page, *wait);
}
