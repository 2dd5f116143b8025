// The knowledge-base program.
#include "common/ProgramShell.h"

namespace Quorvant {

class QvKnowledgeBaseApp : public Programs::ProgramShell {
public:
    QvKnowledgeBaseApp() : ProgramShell("Quorvant Knowledge Base") {}
};

} // namespace Quorvant

wxIMPLEMENT_APP(Quorvant::QvKnowledgeBaseApp);
