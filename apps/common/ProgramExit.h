#pragma once
// The exit code of a program of the suite, given by its main once wxEntry has returned.
//   A program whose user interface could not be started (no display, a display that cannot
//     be opened) never ran: the reason goes to standard error and the code is 1.
//   A start that ended early without handing over to a running instance (a database that
//     cannot be opened, say) has shown its box; its reason goes to standard error too, and the
//     code is the program's own when that is not 0, else 1.
//   A program that did not end by its own exit (an exception ended its start or its main
//     loop: Application::EndedByOwnExit) says so on standard error and gives its own code
//     when that is not 0, else 1.
//   Otherwise (a run to its end, a start handed over) the code is the program's own.
#include <string>

namespace Quorvant::Programs {

// How the last start of the process ended (set by StartProgram, ProgramLifecycle.h).
enum class StartOutcome { NotRun, Started, HandedOver, Failed };
void NoteStart(StartOutcome outcome);
// The reason of a failed start, told on standard error at the end (the text of its box).
void NoteStartFailure(const std::string& reason);

int ExitCode(const char* program, int programCode);

} // namespace Quorvant::Programs
