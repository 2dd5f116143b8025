#pragma once
// The tool rule of a parameter configuration (rule kind 15): the configuration's tools, a
// default tool and size rules for outer (boundary) loops and for inner loops, and a drawing
// map by layer or colour. Cut-feature assignment asks the drawing map of the kind in force,
// then the size rules of the loop's kind, then the default tool of that kind.
//
// Invariant: both default tools, the tool of every size rule and of every map entry are
// objects of the rule's own tool list (the same objects). Tool names are meant to be unique;
// Clone relinks by name.
//
// IsModified: the rule's own flag, the tool list or either size-rule list; the default tools,
// the map kind and the map are not consulted (their editors mark the rule). Setters only
// store. Copies keep the identity and share everything.
#include "basedata/QvData.h"
#include "expertlib/DxfLayerToolMap.h"
#include "expertlib/MapsOfPatternLoopAndTool.h"
#include "expertlib/ParamConfigItem.h"
#include "expertlib/ToolInstanceList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class ToolAssignmentRule : public QvData, public ParamConfigItem {
public:
    ToolAssignmentRule(ToolInstanceListPtr tools, ToolInstancePtr defaultToolOuter, MapsOfPatternLoopAndToolPtr rulesOuter,
                       ToolInstancePtr defaultToolInner, MapsOfPatternLoopAndToolPtr rulesInner,
                       DxfLayerToolMapType mapType, DxfLayerToolMapPtr map);
    ToolAssignmentRule(const ToolAssignmentRule& other) = default;
    ToolAssignmentRule& operator=(const ToolAssignmentRule& other) = default;
    ~ToolAssignmentRule() override = default;

    ParamConfigItemType GetParamConfigItemType() const override { return PARAMCONFIG_ITEM_TOOL; }

    ToolInstanceListPtr GetToolInstanceList() const { return m_tools; }
    ToolInstancePtr GetDefaultTool_4_outerLoop() const { return m_defaultOuter; }
    void SetDefaultTool_4_outerLoop(ToolInstancePtr tool) { m_defaultOuter = std::move(tool); }
    MapsOfPatternLoopAndToolPtr GetToolAssignRules_4_outerLoop() const { return m_rulesOuter; }
    ToolInstancePtr GetDefaultTool_4_innerLoop() const { return m_defaultInner; }
    void SetDefaultTool_4_innerLoop(ToolInstancePtr tool) { m_defaultInner = std::move(tool); }
    MapsOfPatternLoopAndToolPtr GetToolAssignRules_4_innerLoop() const { return m_rulesInner; }
    DxfLayerToolMapType GetDxfLayerToolMapType() const { return m_mapType; }
    void SetDxfLayerToolMapType(DxfLayerToolMapType type) { m_mapType = type; }
    DxfLayerToolMapPtr GetDxfLayerToolMap() const { return m_map; }
    void SetDxfLayerToolMap(DxfLayerToolMapPtr map) { m_map = std::move(map); }

    int IsModified() const override;
    // A deep copy with a new id and the source's parent id: the tool list cloned, and the
    // defaults, size rules and map entries linked to the cloned tools of the same names (the
    // first tool of a repeated name).
    IDataPtr Clone() const override;

private:
    ToolInstanceListPtr m_tools;
    ToolInstancePtr m_defaultOuter;
    MapsOfPatternLoopAndToolPtr m_rulesOuter;
    ToolInstancePtr m_defaultInner;
    MapsOfPatternLoopAndToolPtr m_rulesInner;
    DxfLayerToolMapType m_mapType;
    DxfLayerToolMapPtr m_map;
};

using ToolAssignmentRulePtr = boost::shared_ptr<ToolAssignmentRule>;

} // namespace Quorvant
