// The main program.
#include "common/ProgramShell.h"

namespace Quorvant {

class QvApp : public Programs::ProgramShell {
public:
    QvApp() : ProgramShell("Quorvant") {}
};

} // namespace Quorvant

wxIMPLEMENT_APP(Quorvant::QvApp);
