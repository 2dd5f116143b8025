// The knowledge-base program. A start that ends early (handed over, or failed) still ends
// with the exit code of its exit work.
#include "knowledgebase/ui/QvKnowledgeBaseApp.h"

wxIMPLEMENT_APP_NO_MAIN(Quorvant::QvKnowledgeBaseApp);

int main(int argc, char** argv)
{
    wxEntry(argc, argv);
    return Quorvant::QvKnowledgeBaseApp::LastExitCode();
}
