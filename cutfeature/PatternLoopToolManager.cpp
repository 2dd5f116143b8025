/*
 * Picks a tool instance for a loop by asking ever more general sources in turn: drawing map, size
 * rules, default, first tool in the list. Each source answers with an empty pointer when it has no
 * choice, which sends AssignLoopTool on to the next. The loop tool is written only after a tool is
 * found, so it is never left half assigned. The remaining methods convert condition values between
 * shown and stored form and pick the drawing colour.
 */
#include "cutfeature/PatternLoopToolManager.h"

#include "expertlib/ExpLibText.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "options/QVOptionInfo.h"
#include "utility/DataHelper.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

#include <cinttypes>
#include <cstdio>

namespace Quorvant {

namespace {

void WarnToLog(const std::string& text)
{
    MessageSink::WriteEventLog(std::string(PatternLoopToolManager::LogTaskName) + ": " + text);
}

std::string LoopIdText(const IPatternLoopPtr& loop)
{
    // A 64-bit id takes at most 20 characters with its sign, so 32 bytes never cut it short.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%" PRId64, loop->GetID());
    return buffer;
}

// The box by which the size rules choose: one instance's for an array loop.
Rect2D SizeBoxOf(const IPatternLoopPtr& loop)
{
    // With the box of the whole array, a grid of small holes would be matched by the size of the
    // grid instead of the size of a hole. If the first pattern is no array, or its first instance
    // has no cached data, the loop's own box is used after all; without a loop cache it is a
    // default box.
    if (loop->GetLoopType() == LOOP_ARRAY && !loop->GetLoopNodes()->empty()) {
        auto const array = boost::dynamic_pointer_cast<IArrayPattern>(loop->GetPatByNodeIdx(0));
        IPatternPtr const first = array ? array->GetFirstInst() : IPatternPtr();
        if (first && first->GetCacheData())
            return first->GetCacheData()->GetRect();
    }
    return loop->GetCacheData() ? loop->GetCacheData()->GetLoopRect() : Rect2D();
}

ToolInstancePtr ToolOfDrawingMap(const IPatternLoopPtr& loop, const ToolAssignmentRule& rule)
{
    DxfLayerToolMapPtr const map = rule.GetDxfLayerToolMap();
    if (!map)
        return ToolInstancePtr();
    // Only the kind of map in force is searched. An entry may hold an empty tool, which the caller
    // treats like a missing entry.
    switch (rule.GetDxfLayerToolMapType()) {
    case DXF_MAP_BY_LAYER:
        if (LayerMapInfo const* entry = map->GetLayerMapInfo(PatternLoopProcessor::GetLayerName_of_loop(loop)))
            return entry->tool;
        break;
    case DXF_MAP_BY_COLOR:
        if (ColorMapInfo const* entry = map->GetColorMapInfo(PatternLoopProcessor::GetColorIndex_of_loop(loop)))
            return entry->tool;
        break;
    default:
        break;
    }
    return ToolInstancePtr();
}

ToolInstancePtr ToolOfSizeRules(const IPatternLoopPtr& loop, const ToolAssignmentRule& rule, bool boundary)
{
    MapsOfPatternLoopAndToolPtr const rules =
        boundary ? rule.GetToolAssignRules_4_outerLoop() : rule.GetToolAssignRules_4_innerLoop();
    if (!rules)
        return ToolInstancePtr();
    Rect2D const box = SizeBoxOf(loop);
    // The rule is looked up by extent along x and y, not by position: a box from (10, 20) to (60,
    // 50) asks for 50 by 30.
    MapOfPatternLoopAndToolPtr const fit =
        rules->GetToolAssignRule_byLoopSize(box.GetXMax() - box.GetXMin(), box.GetYMax() - box.GetYMin());
    return fit ? fit->GetToolInstance() : ToolInstancePtr();
}

} // namespace

void PatternLoopToolManager::AssignLoopTool(const PatternLoopToolPtr& loopTool, const ToolAssignmentRulePtr& rule)
{
    if (!loopTool || !rule)
        return;
    IPatternLoopPtr const loop = loopTool->GetPatternLoop();
    if (!loop) {
        WarnToLog("a loop tool without loop was left as it was.");
        return;
    }
    // Decided once, because the size rules, the default tool and the warning text must all speak
    // of the same kind of loop.
    bool const boundary = loop->IsBoundaryLoop() != 0;

    ToolInstancePtr tool = ToolOfDrawingMap(loop, *rule);
    if (!tool)
        tool = ToolOfSizeRules(loop, *rule, boundary);
    if (!tool)
        tool = boundary ? rule->GetDefaultTool_4_outerLoop() : rule->GetDefaultTool_4_innerLoop();
    if (!tool) {
        ToolInstanceListPtr const tools = rule->GetToolInstanceList();
        if (tools) {
            // The list may contain empty entries, so the first usable tool is not necessarily the
            // first element.
            for (const ToolInstancePtr& candidate : *tools) {
                if (candidate) {
                    tool = candidate;
                    break;
                }
            }
        }
        std::string const kind = boundary ? "boundary loops" : "inner loops";
        if (!tool) {
            WarnToLog("the tool rule has no tool; the tool of loop " + LoopIdText(loop) + " was left as it was.");
            return;
        }
        WarnToLog("the tool rule has no default tool for " + kind + "; loop " + LoopIdText(loop) +
                  " gets the rule's first tool, \"" + tool->GetToolName() + "\".");
    }

    // Name, width and colour are copied, so a later change of the instance reaches this loop only
    // through another assignment.
    loopTool->SetToolName(tool->GetToolName());
    loopTool->SetToolWidth(tool->GetToolWidth());
    loopTool->SetToolColor(tool->GetToolColor());
    loopTool->SetCondNodeList(ConditionNodeList::CreateCondNodeList(tool->GetCondValList()));
}

ConditionNodePtr PatternLoopToolManager::BuildCondNode(const ConditionTypeListPtr& types, int64_t condTypeID,
                                                       const std::string& shown)
{
    ConditionTypePtr const type = types ? types->GetItemByID(condTypeID) : ConditionTypePtr();
    // The data type is needed to read the shown text, so without a type no conversion is possible.
    std::string const value = type ? DataHelper::DisplayVal_2_realVal(shown, type->GetCondDataType()) : shown;
    return boost::make_shared<ConditionNode>(condTypeID, value);
}

std::string PatternLoopToolManager::GetConditionValue_4_display(const ConditionNodePtr& node,
                                                                const ConditionTypeListPtr& types)
{
    if (!node)
        return std::string();
    ConditionTypePtr const type = types ? types->GetItemByID(node->GetCondTypeID()) : ConditionTypePtr();
    // The comparison is exact: an empty value or "true" shows as No.
    if (type && type->GetCondDataType() == BDT_BOOL)
        return ExpLibText::TranslateString(node->GetCondVal() == "1" ? ExpLibText::Yes : ExpLibText::No);
    // Numbers appear as BuildCondNode stored them, so 2.5 entered for a type with decimals comes
    // back as 2.500.
    return node->GetCondVal();
}

COLORREF PatternLoopToolManager::GetLoopDisplayColor(const PatternLoopTool* loopTool)
{
    if (!loopTool)
        return 0;
    if (!loopTool->GetIsToolDiabled())
        return loopTool->GetToolColor();
    return QVOptionInfo::GetInstance()->GetDisplayParam()->GetDisabledToolColor();
}

} // namespace Quorvant
