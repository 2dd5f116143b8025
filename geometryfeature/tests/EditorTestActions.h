#pragma once
// Test-only pieces of the geometry editor tests: a recording property pane, small actions
// that stand in for the drawing, grip and edit actions of the tables, the Ctrl key held, and
// a fixture with the bed, the factory part and an editor over them.
#include "support/EditorTestBed.h"
#include "support/EventScript.h"
#include "support/PartFactory.h"
#include "support/PatternLists.h"

#include "geometrybase/Point2D.h"
#include "geometryfeature/editor/DrawAssistor.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryFeatureActionBase.h"
#include "geometryfeature/editor/GeometryFeatureEditor.h"
#include "geometryfeature/editor/IGripEditPatternAction.h"
#include "geometryfeature/editor/IPatternPropertyPane.h"
#include "geometryfeature/editor/ViewportKeys.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Quorvant::Testing {

// Records what the editor and its actions ask of the pane.
class RecordingPane : public IPatternPropertyPane {
public:
    bool IsPaneVisible() const override { return visible; }
    void ShowPane(bool show, bool, bool) override
    {
        calls.push_back(show ? "show" : "hide");
        visible = show;
    }
    void DisplayPatProp(PatternLoopListPtr, PatternListPtr patterns) override
    {
        calls.push_back("display " + std::to_string(patterns ? patterns->size() : 0));
        shown = patterns;
        visible = true;
    }

    bool visible = false;
    PatternListPtr shown;
    std::vector<std::string> calls;
};

// A drawing action of a given type whose draw-assist flag and first input the test sets.
class TestDrawAction : public GeometryFeatureActionBase {
public:
    TestDrawAction(PatternListPtr p, PatternLoopListPtr l, boost::shared_ptr<GlViewPort> v, int type = 1000)
        : GeometryFeatureActionBase(std::move(p), std::move(l), std::move(v))
        , m_type(type)
    {
        m_iPromptID = 777;
    }
    int GetActionType() const override { return m_type; }
    int DrawBeforeFinish() override { return 1; }
    void SetAssist(int on) { m_iDrawAssistor = on; }
    void AddInput(Point2D const& p) { m_pInputPoints->push_back(p); }

private:
    int m_type;
};

// A grip action that records what the selection action hands it.
class TestGripAction : public GeometryFeatureActionBase, public IGripEditPatternAction {
public:
    TestGripAction(PatternListPtr p, PatternLoopListPtr l, boost::shared_ptr<GlViewPort> v, int type)
        : GeometryFeatureActionBase(std::move(p), std::move(l), std::move(v))
        , m_type(type)
    {
    }
    int GetActionType() const override { return m_type; }
    int DrawBeforeFinish() override { return 1; }
    void SetEditPattern(IPatternPtr pattern) override
    {
        order.push_back("pattern");
        edited = std::move(pattern);
    }
    void SetGripPoint(Point2D point) override
    {
        order.push_back("grip");
        grip = point;
    }

    IPatternPtr edited;
    std::optional<Point2D> grip;
    std::vector<std::string> order;

private:
    int m_type;
};

// An edit action that keeps the preselection it was given and counts the work asked of it
// at once.
class TestEditAction : public GeometryFeatureActionBase {
public:
    TestEditAction(PatternListPtr p, PatternLoopListPtr l, boost::shared_ptr<GlViewPort> v, PatternListPtr pre,
        int type)
        : GeometryFeatureActionBase(std::move(p), std::move(l), std::move(v))
        , preselection(std::move(pre))
        , m_type(type)
    {
    }
    int GetActionType() const override { return m_type; }
    int DrawBeforeFinish() override { return 1; }

    PatternListPtr preselection;
    int atOnce = 0;

private:
    int m_type;
};

inline GeometryActionTable::Create GripOfType(int type)
{
    return [type](PatternListPtr p, PatternLoopListPtr l, boost::shared_ptr<GlViewPort> v) -> boost::shared_ptr<IAction> {
        return boost::make_shared<TestGripAction>(std::move(p), std::move(l), std::move(v), type);
    };
}

inline GeometryActionTable::EditRowData EditOfType(int type)
{
    GeometryActionTable::EditRowData row;
    row.create = [type](GeometryActionTable::EditContext const& c) -> boost::shared_ptr<IAction> {
        return boost::make_shared<TestEditAction>(c.patterns, c.loops, c.viewPort, c.preselection, type);
    };
    row.actAtOnce = [](IAction& a, PatternList const&) { ++dynamic_cast<TestEditAction&>(a).atOnce; };
    return row;
}

// The Ctrl key held for the life of the object.
class CtrlHeld {
public:
    CtrlHeld() { ValInputMgr::GetInstance()->SetKeyStateProvider([] { return true; }); }
    ~CtrlHeld() { ValInputMgr::GetInstance()->SetKeyStateProvider({}); }
    CtrlHeld(const CtrlHeld&) = delete;
    CtrlHeld& operator=(const CtrlHeld&) = delete;
};

// A cursor position and the pattern a nearest-pattern search should find there.
struct NearestCase {
    std::string name;
    Point2D at;
    IPatternPtr pattern;
};

// Moves the factory part's control pattern to the end of the list: at an equal distance it
// would then win over its array in a search that did not leave control patterns out.
inline void PutControlPatternLast(FactoryPart& part)
{
    part.patterns->RemovePattern(part.control);
    part.patterns->push_back(part.control);
}

inline std::vector<int64_t> IdsOf(PatternList const& list)
{
    std::vector<int64_t> ids;
    for (IPatternPtr const& p : list)
        ids.push_back(p->GetID());
    return ids;
}

// The bed (1000 px over 100 units, 5 px = 0.5), its viewport registered under the bed's view
// key, a recording pane, the factory part and an editor with an assistor over them.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewPort = bed.ViewPort();
        ASSERT_TRUE(viewPort);
        ViewportKeys::Register(viewPort, bed.GetViewKey());
        part = MakeFactoryPart();
        assistor = boost::make_shared<DrawAssistor>(viewPort);
        editor = boost::make_shared<GeometryFeatureEditor>(viewPort, assistor);
        editor->SetPatternList(part.patterns);
        editor->SetPatLoopList(part.loops);
    }
    void TearDown() override { ViewportKeys::Unregister(viewPort); }

    // The ids of the prompts sent since the last call.
    std::vector<int> TakePrompts()
    {
        std::vector<int> ids = bed.Prompts().Ids();
        bed.Prompts().Clear();
        return ids;
    }
    template <class A>
    boost::shared_ptr<A> Current() const
    {
        return boost::dynamic_pointer_cast<A>(editor->GetActionObject());
    }

    EditorTestBed bed;
    std::shared_ptr<RecordingPane> pane = std::make_shared<RecordingPane>();
    ScopedPatternPane paneScope{std::shared_ptr<IPatternPropertyPane>(pane)};
    boost::shared_ptr<GlViewPort> viewPort;
    FactoryPart part;
    boost::shared_ptr<DrawAssistor> assistor;
    boost::shared_ptr<GeometryFeatureEditor> editor;
};

} // namespace Quorvant::Testing
