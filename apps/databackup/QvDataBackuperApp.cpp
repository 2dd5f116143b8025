// The database backup program.
#include "common/ProgramShell.h"

namespace Quorvant {

class QvDataBackuperApp : public Programs::ProgramShell {
public:
    QvDataBackuperApp() : ProgramShell("Quorvant Data Backup") {}
};

} // namespace Quorvant

wxIMPLEMENT_APP(Quorvant::QvDataBackuperApp);
