/*
 * Assembles a tool rule, tells whether it was edited and makes deep copies. Cloning begins with
 * the tool list, because every other tool reference is then looked up by name in the cloned list.
 * Ids cannot serve for that, since cloned tools get new ones.
 */
#include "expertlib/ToolAssignmentRule.h"

#include "machinelib/ClonePart.h"

namespace Quorvant {

ToolAssignmentRule::ToolAssignmentRule(ToolInstanceListPtr tools, ToolInstancePtr defaultToolOuter,
                                       MapsOfPatternLoopAndToolPtr rulesOuter, ToolInstancePtr defaultToolInner,
                                       MapsOfPatternLoopAndToolPtr rulesInner, DxfLayerToolMapType mapType,
                                       DxfLayerToolMapPtr map)
    : m_tools(std::move(tools)), m_defaultOuter(std::move(defaultToolOuter)), m_rulesOuter(std::move(rulesOuter)),
      m_defaultInner(std::move(defaultToolInner)), m_rulesInner(std::move(rulesInner)), m_mapType(mapType),
      m_map(std::move(map))
{
}

int ToolAssignmentRule::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    // A missing list counts as unmodified.
    if ((m_tools && m_tools->IsModified()) || (m_rulesInner && m_rulesInner->IsModified()) ||
        (m_rulesOuter && m_rulesOuter->IsModified()))
        return 1;
    return 0;
}

namespace {

// The tool of the cloned list with the name of the source's tool; empty without one.
ToolInstancePtr Relink(const ToolInstanceList& clonedTools, const ToolInstancePtr& source)
{
    return source ? clonedTools.GetToolByName(source->GetToolName()) : ToolInstancePtr();
}

// Gives a list even for an empty pointer, and leaves out empty entries. A size rule whose tool
// name is not in the cloned list is kept with an empty tool.
MapsOfPatternLoopAndToolPtr CloneRules(const MapsOfPatternLoopAndToolPtr& source, const ToolInstanceList& clonedTools)
{
    MapsOfPatternLoopAndToolPtr rules(new MapsOfPatternLoopAndTool);
    if (!source)
        return rules;
    for (const MapOfPatternLoopAndToolPtr& rule : *source)
        if (rule)
            rules->push_back(MapOfPatternLoopAndToolPtr(new MapOfPatternLoopAndTool(
                rule->IsForInnerLoop(), rule->GetWidthRange_of_loop(), rule->GetHeightRange_of_loop(),
                Relink(clonedTools, rule->GetToolInstance()))));
    return rules;
}

} // namespace

IDataPtr ToolAssignmentRule::Clone() const
{
    ToolInstanceListPtr tools = ClonePart(m_tools);
    // The lookups below dereference the list, so an empty one stands in when there is none; every
    // link then comes out empty.
    if (!tools)
        tools.reset(new ToolInstanceList);
    DxfLayerToolMapPtr map(new DxfLayerToolMap);
    if (m_map) {
        for (const LayerMapInfo& entry : m_map->GetLayerMapInfoList())
            map->AddLayerMapInfo({entry.layerName, Relink(*tools, entry.tool)});
        for (const ColorMapInfo& entry : m_map->GetColorMapInfoList())
            map->AddColorMapInfo({entry.colorIndex, Relink(*tools, entry.tool)});
    }
    // The outer default and rules go before the inner ones. Both pairs have the same types, so the
    // compiler would accept them swapped.
    boost::shared_ptr<ToolAssignmentRule> rule(new ToolAssignmentRule(
        tools, Relink(*tools, m_defaultOuter), CloneRules(m_rulesOuter, *tools), Relink(*tools, m_defaultInner),
        CloneRules(m_rulesInner, *tools), m_mapType, map));
    // The constructor takes no parent id, so it is carried over here.
    rule->SetParentID(GetParentID());
    return rule;
}

} // namespace Quorvant
