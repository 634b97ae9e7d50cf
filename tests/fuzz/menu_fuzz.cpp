// Fuzzes the whole program: the menu loop and all four screens, driven by
// arbitrary typed bytes. Whatever is typed, the run must end, and it may
// end only on the choice to exit or at the very end of its input.
#include "menu/menu.h"
#include "support/end_program_unwinds.h"
#include "support/scripted_console.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ScriptedConsole console(std::string(reinterpret_cast<const char*>(data), size),
                                  ScriptedConsole::Output::dropped);
    try {
        run_menu_loop();
    } catch (const ProgramEnded&) {
        if (!console.input_ended()) {
            std::fprintf(stderr, "the program ended before the end of its input\n");
            std::abort();
        }
    }
    return 0;
}
