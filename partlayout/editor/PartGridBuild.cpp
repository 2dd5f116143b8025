/*
 * Checks typed grid counts, works out the gap and leaves the layout itself to PartPmtManager.
 * Build makes a new grid from a placement, while Respace changes an existing one through an
 * undoable command. Both take the gap from CommonCutGap for a common cut and from the caller
 * otherwise.
 */
#include "partlayout/editor/PartGridBuild.h"

#include "cutfeature/PartCamData.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/ModifyGridPartPlacementSpaceCommand.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "partlayout/model/LayoutLimits.h"

#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

double PartGridBuild::CommonCutGap(const PartPlacement& partPmt)
{
    PartCamDataPtr const camData = partPmt.GetCamData();
    PatternLoopCutFeatureListPtr const features = camData ? camData->GetLoopFeatureList() : nullptr;
    if (!features)
        return 0.0;
    PatternLoopCutFeaturePtr chosen;
    for (PatternLoopCutFeaturePtr const& feature : *features) {
        if (!feature || !feature->GetLoopTool())
            continue;
        // The first feature with a tool is only a fallback; a boundary loop further on replaces it
        // and ends the search. With a hole's tool of 0.2 before a boundary tool of 0.3 the result
        // is 0.3.
        if (!chosen)
            chosen = feature;
        if (feature->GetPatternLoop() && feature->GetPatternLoop()->IsBoundaryLoop()) {
            chosen = feature;
            break;
        }
    }
    return chosen ? chosen->GetLoopTool()->GetToolWidth() : 0.0;
}

bool PartGridBuild::CountsFit(double rows, double columns)
{
    // The finite test is needed because comparisons with NaN are false, so NaN would pass the
    // checks against 1.0.
    if (!std::isfinite(rows) || !std::isfinite(columns) || rows < 1.0 || columns < 1.0)
        return false;
    double const r = std::trunc(rows);
    double const c = std::trunc(columns);
    // One row or one column is enough if the other count is at least 2: 1.9 x 2.5 becomes 1 x 2
    // and passes, 1.9 x 1.9 becomes 1 x 1 and fails.
    if (r < 2.0 && c < 2.0)
        return false;
    // Multiplied as doubles, so that huge counts cannot overflow an integer before the comparison.
    return r * c <= static_cast<double>(kMaxGridCopies);
}

PartPlacementPtr PartGridBuild::Build(const PartPlacement* source, double rows, double columns, bool commonCut,
                                      double gap, int direction)
{
    if (!source)
        return PartPlacementPtr();
    if (!CountsFit(rows, columns)) {
        SheetMessageBox::Show(BadCountText, MessageIcon::Information);
        return PartPlacementPtr();
    }
    double const spacing = commonCut ? CommonCutGap(*source) : gap;
    return PartPmtManager::BuildGridPartPmt(source, spacing, static_cast<int>(std::trunc(rows)),
                                            static_cast<int>(std::trunc(columns)),
                                            static_cast<tagPartGridDirType>(direction));
}

bool PartGridBuild::Respace(const EditorData& editorData, const PartPlacementPtr& grid, bool commonCut, double gap)
{
    if (!grid || !grid->IsGrid())
        return false;
    std::pair<double, double> const spacing =
        PartPmtManager::CalcGridPartSpacing(grid, commonCut ? CommonCutGap(*grid) : gap);
    // The current spacings are read before Do changes them, since UnDo returns to exactly these
    // values.
    auto command = boost::make_shared<ModifyGridPartPlacementSpaceCommand>(
        editorData, grid, grid->GetSpacingX(), grid->GetSpacingY(), spacing.first, spacing.second);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    return true;
}

} // namespace Quorvant
