// The report template designer program.
#include "common/ProgramShell.h"

namespace Quorvant {

class QvTemplateDesignApp : public Programs::ProgramShell {
public:
    QvTemplateDesignApp() : ProgramShell("Quorvant Template Designer") {}
};

} // namespace Quorvant

wxIMPLEMENT_APP(Quorvant::QvTemplateDesignApp);
