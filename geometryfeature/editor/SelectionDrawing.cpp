/*
 * Holds the painting that the selection actions have in common. Both functions draw nothing
 * without a viewport.
 */
#include "geometryfeature/editor/SelectionDrawing.h"

#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/editor/PatternDrawer.h"
#include "geometryfeature/editor/PatternPicker.h"
#include "options/QVOptionInfo.h"

namespace Quorvant {

void SelectionDrawing::DrawPicking(boost::shared_ptr<GlViewPort> const& viewPort, PatternPicker const& picker,
    IPatternPtr const& active, PatternListPtr const& selection)
{
    if (!viewPort)
        return;
    picker.DrawBox(viewPort);
    PatternDrawer drawer(viewPort);
    // A negative index means that the active pattern is not in the selection. One that is in it
    // gets drawn once, by DrawSelPatList, instead of in both styles.
    if (active && (!selection || selection->GetPatternIndex(active) < 0))
        drawer.DrawActivePat(active);
    if (selection)
        drawer.DrawSelPatList(selection);
}

void SelectionDrawing::DrawCursor(boost::shared_ptr<GlViewPort> const& viewPort,
    void (*cursor)(boost::shared_ptr<GlViewPort> viewPort))
{
    if (!viewPort)
        return;
    // When the colour cannot be read, the pattern colour stays set after the call.
    COLORREF previous = 0;
    const bool known = viewPort->GetDrawColor(previous);
    viewPort->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetPatColor());
    cursor(viewPort);
    if (known)
        viewPort->SetDrawColor(previous);
}

} // namespace Quorvant
