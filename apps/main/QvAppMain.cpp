// The main program. A start that ends early still runs its exit work; the exit code is 1
// (with the reason on standard error) when the program could not start (ProgramExit.h).
#include "main/QvApp.h"

#include "common/ProgramExit.h"

wxIMPLEMENT_APP_NO_MAIN(Quorvant::QvApp);

int main(int argc, char** argv)
{
    wxEntry(argc, argv);
    return Quorvant::Programs::ExitCode(argv[0], Quorvant::QvApp::LastExitCode());
}
