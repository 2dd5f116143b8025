// The main program. A start that ends early (handed over, or failed) still ends with the
// exit code of its exit work.
#include "main/QvApp.h"

wxIMPLEMENT_APP_NO_MAIN(Quorvant::QvApp);

int main(int argc, char** argv)
{
    wxEntry(argc, argv);
    return Quorvant::QvApp::LastExitCode();
}
