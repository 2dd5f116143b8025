/*
 * Turns what happened at the start and in the main loop into the process's exit code and a line on
 * standard error for each kind of failure. The start leaves its outcome and reason in two
 * variables of the process, and ExitCode reads them at the end, once it knows that the user
 * interface came up.
 */
#include "common/ProgramExit.h"

#include "uilib/ui/Application.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Quorvant::Programs {

namespace {

StartOutcome g_outcome = StartOutcome::NotRun;
std::string g_reason;

// The program's file name without its folder.
const char* Name(const char* program)
{
    if (!program || !*program)
        return "program";
    const char* slash = std::strrchr(program, '/');
    return slash ? slash + 1 : program;
}

} // namespace

void NoteStart(StartOutcome outcome)
{
    g_outcome = outcome;
}

void NoteStartFailure(const std::string& reason)
{
    // The first reason that is not empty stays; a later box does not replace it.
    if (g_reason.empty())
        g_reason = reason;
}

int ExitCode(const char* program, int programCode)
{
    if (!Application::UserInterfaceStarted()) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            std::fprintf(stderr, "%s cannot start: its windows need a display, and none is set (DISPLAY)\n", Name(program));
        else
            std::fprintf(stderr, "%s cannot start: the display \"%s\" cannot be opened\n", Name(program), display);
        return 1;
    }
    if (g_outcome == StartOutcome::Failed) {
        std::fprintf(stderr, "%s cannot start%s%s\n", Name(program), g_reason.empty() ? "" : ": ", g_reason.c_str());
        // A failed start never yields 0: a programCode of 0 becomes 1, while 3 stays 3.
        return programCode != 0 ? programCode : 1;
    }
    // A start handed over returns before any main loop, so it is not asked for an exit of its own.
    if (g_outcome != StartOutcome::HandedOver && !Application::EndedByOwnExit()) {
        // An exception ended the start or the main loop: the program did not end by its own exit.
        std::fprintf(stderr, "%s ended after an error (see the event log)\n", Name(program));
        return programCode != 0 ? programCode : 1;
    }
    return programCode;
}

} // namespace Quorvant::Programs
