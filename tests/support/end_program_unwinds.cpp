/*
 * Throws ProgramEnded out of end_program, for record_run to catch around the screen.
 */
#include "end_program_unwinds.h"

#include "console/console.h"

void end_program() { throw ProgramEnded{}; }
