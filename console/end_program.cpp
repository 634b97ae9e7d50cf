// The program's only way out. It stands on its own so that a test that runs
// the screens inside its own process can end a run without ending itself,
// and so that the page, whose worker the page itself stops, has its own
// (descriptors_web.cpp).
#include "console/console.h"
#include "console/descriptors.h"

#include <cstdlib>

void end_program()
{
    flush_output();
    std::exit(EXIT_SUCCESS);
}
