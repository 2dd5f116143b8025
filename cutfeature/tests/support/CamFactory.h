#pragma once
// Test support of the cut-feature editor and of the drawers of cutting features:
//  - CamFactory: the loops of CutLoopFactory::Part (the L-shaped boundary, the rectangle hole,
//    the circle, the obround slot, the rounded rectangle, the 3 x 2 circle grid and the open
//    polyline, in that order) built into a PartItem whose one CAM data set has the features
//    that CutRules::Config() assigns with micro-joints and corners on; lookups of a loop's
//    tool, start cut, joints and corners. A second constructor takes loops of the test's own.
//  - RecordingCutFeaturePanel: a property panel that records what it is told.
//  - CutFeatureBed: the geometry editor's EditorTestBed with its viewport registered under the
//    bed's view key, the four recording panels installed and options of its own in force.
#include "cutfeature/MicroJointList.h"
#include "cutfeature/CornerList.h"
#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/editor/ICornerPanel.h"
#include "cutfeature/editor/ILoopToolPanel.h"
#include "cutfeature/editor/IMicroJointPanel.h"
#include "cutfeature/editor/IStartCutLeadPanel.h"
#include "cutfeature/tests/support/CutLoopFactory.h"
#include "expertlib/ParamConfig.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/tests/support/EditorTestBed.h"
#include "options/QVOptionInfo.h"
#include "part/PartItem.h"

#include <array>
#include <memory>
#include <vector>

namespace Quorvant::Testing {

class CamFactory {
public:
    // Indices of the loops of the factory part.
    enum LoopIndex { Boundary = 0, Rect = 1, Circle = 2, Obround = 3, Rounded = 4, Grid = 5, Open = 6 };

    CamFactory();
    // The given loops (caches filled) as the part, with CutRules::Config().
    explicit CamFactory(PatternLoopListPtr loops);
    CamFactory(const CamFactory&) = delete;
    CamFactory& operator=(const CamFactory&) = delete;
    ~CamFactory();

    PartItemPtr Item() const { return m_item; }
    PatternListPtr Patterns() const;
    PatternLoopListPtr Loops() const;
    PatternLoopCutFeatureListPtr Features() const;
    ParamConfigPtr Config() const { return m_config; }
    CutLoopFactory& LoopFactory() { return m_loopFactory; }

    IPatternLoopPtr Loop(int index) const;
    // Null when the loop has no feature set.
    PatternLoopCutFeaturePtr FeatureOf(IPatternLoopPtr const& loop) const;
    PatternLoopToolPtr ToolOf(IPatternLoopPtr const& loop) const;
    PatternLoopStartCutPtr StartCutOf(IPatternLoopPtr const& loop) const;
    // Empty lists when the loop has none.
    MicroJointListPtr JointsOf(IPatternLoopPtr const& loop) const;
    CornerListPtr CornersOf(IPatternLoopPtr const& loop) const;

private:
    void Build(PatternLoopListPtr loops);

    CutLoopFactory m_loopFactory;
    ParamConfigPtr m_config;
    PartItemPtr m_item;
};

class RecordingCutFeaturePanel : public IStartCutLeadPanel, public IMicroJointPanel, public ICornerPanel,
                                 public ILoopToolPanel {
public:
    struct CornerDisplay {
        EditorData data;
        PatternLoopCornerListPtr allCorners;
        CornerListPtr corners;
    };
    tagCornerType GetCornerType() const override { return m_cornerType; }
    double GetCornerVal() const override { return m_cornerValue; }
    void DisplayCornerData(tagCornerType type, double value) override
    {
        m_cornerType = type;
        m_cornerValue = value;
        m_visible = true;
    }
    void DisplayCornerData(EditorData const& data, PatternLoopCornerListPtr allCorners, CornerListPtr corners) override
    {
        m_cornerDisplays.push_back({data, std::move(allCorners), std::move(corners)});
        m_visible = true;
    }
    std::vector<CornerDisplay> const& CornerDisplays() const { return m_cornerDisplays; }
    struct ToolDisplay {
        EditorData data;
        PatternLoopToolListPtr tools;
        PatternLoopStartCutListPtr startCuts;
        LeadAssignmentRulePtr leadRule;
        ToolAssignmentRulePtr toolRule;
        ConditionTypeListPtr conditionTypes;
    };
    void DisplayLoopToolInfo(EditorData const& data, PatternLoopToolListPtr tools, PatternLoopStartCutListPtr startCuts,
                             LeadAssignmentRulePtr leadRule, ToolAssignmentRulePtr toolRule,
                             ConditionTypeListPtr conditionTypes) override
    {
        m_toolDisplays.push_back({data, std::move(tools), std::move(startCuts), std::move(leadRule), std::move(toolRule),
                                  std::move(conditionTypes)});
        m_visible = true;
    }
    std::vector<ToolDisplay> const& ToolDisplays() const { return m_toolDisplays; }

    struct JointDisplay {
        EditorData data;
        PatternLoopMicroJointListPtr allLoopJoints;
        MicroJointListPtr joints;
        boost::shared_ptr<Point2DList> points;
    };
    void DisplayMJData(EditorData const& data, PatternLoopMicroJointListPtr allLoopJoints, MicroJointListPtr joints,
                       boost::shared_ptr<Point2DList> points) override
    {
        m_jointDisplays.push_back({data, std::move(allLoopJoints), std::move(joints), std::move(points)});
        m_visible = true;
        m_moving = 0;
    }
    std::vector<JointDisplay> const& JointDisplays() const { return m_jointDisplays; }
    int IsChangingMJPt() const override { return m_moving; }
    void IsChangingMJPt(int moving) override { m_moving = moving; }

    struct LeadDisplay {
        EditorData data;
        PatternLoopStartCutListPtr startCuts;
        std::vector<Point2D> points;
        LeadAssignmentRulePtr leadRule;
    };
    void DisplayLoopLead(EditorData const& data, PatternLoopStartCutListPtr startCuts, std::vector<Point2D> const& points,
                         LeadAssignmentRulePtr leadRule) override
    {
        m_leadDisplays.push_back({data, std::move(startCuts), points, std::move(leadRule)});
        m_visible = true;
    }
    std::vector<LeadDisplay> const& LeadDisplays() const { return m_leadDisplays; }

    bool IsPaneVisible() const override { return m_visible; }
    void ShowBar(bool show, bool) override
    {
        m_calls.push_back(show);
        m_visible = show;
    }
    EditorData GetEditorData() const override { return m_data; }
    void SetEditorData(EditorData const& data) override { m_data = data; }

    // The show flags of every ShowBar call, in order.
    std::vector<bool> const& Calls() const { return m_calls; }
    void Clear()
    {
        m_calls.clear();
        m_leadDisplays.clear();
        m_jointDisplays.clear();
        m_cornerDisplays.clear();
        m_toolDisplays.clear();
    }
    void SetVisible(bool visible) { m_visible = visible; }

private:
    bool m_visible = false;
    std::vector<bool> m_calls;
    EditorData m_data;
    std::vector<LeadDisplay> m_leadDisplays;
    std::vector<JointDisplay> m_jointDisplays;
    std::vector<ToolDisplay> m_toolDisplays;
    int m_moving = 0;
    tagCornerType m_cornerType = static_cast<tagCornerType>(0);
    double m_cornerValue = 0.0;
    std::vector<CornerDisplay> m_cornerDisplays;
};

class CutFeatureBed : public EditorTestBed {
public:
    CutFeatureBed();
    ~CutFeatureBed();

    RecordingCutFeaturePanel& Panel(CutFeaturePanelKind kind) { return m_panels[static_cast<size_t>(kind)]; }
    // The options in force for the bed's life (defaults at first).
    QVOptionInfo& Options() { return *m_options; }

private:
    std::array<RecordingCutFeaturePanel, 4> m_panels;
    std::vector<std::unique_ptr<ScopedCutFeaturePanel>> m_panelScopes;
    QVOptionInfoPtr m_options;
    ScopedOptionInfo m_optionScope;
};

} // namespace Quorvant::Testing
