// For tests that run the screens inside their own process: the program's
// way out unwinds to the test instead of ending the process.
#pragma once

struct ProgramEnded {};
