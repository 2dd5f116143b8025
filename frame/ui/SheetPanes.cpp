#include "frame/ui/SheetPanes.h"

#include "cutsequence/ui/CutSeqPane.h"
#include "cutsequence/ui/WxSequenceBarFactory.h"
#include "partlayout/ui/panes/PartPmtPropBar.h"
#include "partlayout/ui/panes/PartPmtViewBar.h"
#include "partlayout/ui/panes/PartTopBar.h"
#include "partlayout/ui/panes/PrtPmtAddPane.h"
#include "partlayout/ui/panes/WxIntersectionWarning.h"
#include "partlayout/ui/panes/WxSheetBarFactory.h"
#include "partlayout/ui/panes/WxSheetViewMessenger.h"
#include "postprocessor/ui/NCViewBar.h"

#include <wx/frame.h>

namespace Quorvant {

void SheetPanes::Create(wxFrame* mainFrame)
{
    static bool installed = false;
    if (!installed) {
        WxSheetViewMessenger::Install();
        WxIntersectionWarning::Install();
        WxSheetBarFactory::Install();
        WxSequenceBarFactory::Install();
        installed = true;
    }
    if (!mainFrame)
        return;
    PartPmtViewBar::GetInstance(mainFrame);
    PartTopBar::GetInstance(mainFrame);
    PrtPmtAddPane::GetInstance(mainFrame);
    NCViewBar::GetInstance(mainFrame);
    CutSeqPane::GetInstance(mainFrame);
    if (!PartPmtPropBar::GetInstance(nullptr))
        PartPmtPropBar::Install(mainFrame);
}

} // namespace Quorvant
