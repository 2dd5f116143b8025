#pragma once
// The NC pane as the sheet's operations see it: filled with a sheet's name, the simulation
// shapes of its cut-node path, its NC code data, the calling view's editor and the machine's
// NC file postfix, then shown. The frame installs its pane when it creates it and removes it
// before the pane goes (a test, or another pane than the frame's NC pane); without one the
// NC view uses the frame's NC pane, and without that nothing is shown. UI thread only.
#include "cutsequence/ISequenceSimulateShape.h"
#include "postprocessor/MacRouterEditor.h"
#include "postprocessor/NCCodeData.h"

#include <memory>
#include <string>

namespace Quorvant {

class NcViewPane {
public:
    virtual ~NcViewPane() = default;

    virtual void InitBar(const std::string& sheetName, SequenceSimulateShapeListPtr simShapes,
                         std::shared_ptr<NCCodeData> codeData, MacRouterEditorPtr editor,
                         const std::string& ncFilePostfix) = 0;
    // show 1 shows a hidden pane; delay 0 at once.
    virtual void ShowBar(int show, int delay) = 0;

    // The frame's pane (null: none).
    static NcViewPane* GetInstance();
    static void SetInstance(NcViewPane* pane);
};

} // namespace Quorvant
