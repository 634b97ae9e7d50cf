// The program's only way out. It stands on its own so that a test that runs
// the screens inside its own process can end a run without ending itself.
#include "console/console.h"
#include "console/descriptors.h"

#include <cstdlib>

void end_program()
{
    flush_output();
    std::exit(EXIT_SUCCESS);
}
