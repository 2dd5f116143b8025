// The NC view's progress dialog (SheetProcessor::ViewNC, declared in SheetProcessor.h).
#include "sheet/SheetProcessor.h"

#include "basedata/ui/ProgressDlg.h"
#include "sheet/SheetTaskText.h"

#include <boost/make_shared.hpp>
#include <wx/app.h>

namespace Quorvant {

void SheetProcessor::ViewNC(const SheetPtr& sheet, const MacRouterEditorPtr& editor)
{
    if (!sheet)
        return;
    const GenNCTaskPtr task = boost::make_shared<GenNCTask>(sheet);
    ProgressDlg progress(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    progress.Init(SheetTaskText::TranslateString(SheetTaskText::GenNcTitle), task);
    progress.ShowModal();
    FillNcPane(*sheet, *task, editor);
}

} // namespace Quorvant
