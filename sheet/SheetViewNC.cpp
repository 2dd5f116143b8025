// Showing a sheet's NC code in the NC pane (declared in SheetProcessor.h; the progress dialog
// that runs the task is the user interface's: ViewNC in QvSheetUi).
#include "sheet/SheetProcessor.h"

#include "cutsequence/CutNodeManager.h"
#include "sheet/NcViewPane.h"

namespace Quorvant {

bool SheetProcessor::FillNcPane(const Sheet& sheet, const GenNCTask& task, const MacRouterEditorPtr& editor,
                                NcViewPane* pane)
{
    if (!pane)
        pane = NcViewPane::GetInstance();
    const std::shared_ptr<NCCodeData> code = task.GetNCCodeData();
    if (!pane || !code)
        return false; // canceled or failed: the pane keeps what it shows
    const MachineParamPtr machine = LoadSheetMachine(sheet);
    const SequenceSimulateShapeListPtr shapes = CutNodeManager::CutNode2SimShape(task.GetCutNodeList());
    pane->InitBar(sheet.GetName(), shapes, code, editor, machine ? machine->GetNCPostfix() : std::string());
    pane->ShowBar(1, 0);
    return true;
}

} // namespace Quorvant
