/*
 * Makes four independent line patterns from two opposite corners. LButtonDown takes the corners,
 * MovePoint moves the second one while it is open, and both the preview and the final click take
 * their lines from Sides, so they agree. The finishing click builds one command per side, runs
 * them, records them and then hands the new sides to the select action.
 */
#include "geometryfeature/editor/DrawExplodedRectPatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/editor/AddPatternCommand.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "options/QVOptionInfo.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

#include <vector>

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kDrawExplodedRectPatternDraw(DRAW_EXPLODED_RECT, GeometryActionTable::Construct<DrawExplodedRectPatternAction>());

constexpr int kFirstCorner = 12310;  // "Select starting corner of rectangle"
constexpr int kSecondCorner = 12311; // "Select ending corner of rectangle"
} // namespace

DrawExplodedRectPatternAction::DrawExplodedRectPatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : GeometryFeatureActionBase(std::move(patterns), std::move(loops), std::move(viewPort))
{
    m_iPromptID = kFirstCorner;
}

DrawExplodedRectPatternAction::~DrawExplodedRectPatternAction() = default;

int DrawExplodedRectPatternAction::GetActionType() const
{
    return DRAW_EXPLODED_RECT;
}

// Each side is a start and a vector, and the vectors keep their sign. Corners (0,0) and (4,3) give
// (4,0) and (0,3) from (0,0), then (4,0) from (0,3) and (0,3) from (4,0). With (-4,3) as the
// second corner the horizontal vectors become (-4,0).
std::array<DrawExplodedRectPatternAction::Side, 4> DrawExplodedRectPatternAction::Sides() const
{
    double const x1 = m_first.X(), y1 = m_first.Y(), x2 = m_second.X(), y2 = m_second.Y();
    return {{
        {Point2D(x1, y1), Vector2D(x2 - x1, 0)},
        {Point2D(x1, y1), Vector2D(0, y2 - y1)},
        {Point2D(x1, y2), Vector2D(x2 - x1, 0)},
        {Point2D(x2, y1), Vector2D(0, y2 - y1)},
    }};
}

int DrawExplodedRectPatternAction::LButtonDown(double& x, double& y)
{
    Point2D const p(x, y);
    // Step 0 and step 2 both begin a new rectangle. The second corner starts on the first, so the
    // preview has no extent until the mouse moves.
    if (m_iDrawStep != 1) {
        m_iDrawStep = 1;
        m_iPromptID = kSecondCorner;
        m_first = m_second = p;
        return 1;
    }
    // The comparison is exact, so a rectangle with even a tiny width and height is accepted. A
    // refusal keeps step 1 and the first corner, and the user can click again.
    if (p.X() == m_first.X() || p.Y() == m_first.Y())
        return 0;
    m_iDrawStep = 2;
    m_iPromptID = kFirstCorner;
    m_second = p;

    auto sides = boost::make_shared<PatternList>();
    for (Side const& side : Sides())
        sides->push_back(boost::make_shared<LinePattern>(side.start, side.vector));
    sides->UpdateCache();
    // All four commands are built before any runs, and all have run before the first is recorded.
    // Each is recorded separately, so undo works side by side rather than on the whole rectangle.
    std::vector<boost::shared_ptr<AddPatternCommand>> commands;
    for (IPatternPtr const& side : *sides)
        commands.push_back(boost::make_shared<AddPatternCommand>(GetEditorData(), m_pPatList, m_pPatternLoopList, side));
    for (auto const& command : commands)
        command->Do();
    for (auto const& command : commands)
        CommandManager::GetInstance()->AddCommand(command);
    // The list holds the same pattern objects the commands were given, so the selection refers to
    // the sides just added.
    SwitchToSelectAction(sides);
    return 1;
}

int DrawExplodedRectPatternAction::MovePoint(double& x, double& y)
{
    if (m_iDrawStep == 1)
        m_second = Point2D(x, y);
    return 1;
}

int DrawExplodedRectPatternAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    // The previous colour is kept so that the preview leaves the drawer's colour as it was.
    COLORREF previous = 0;
    m_pDrawer->GetDrawColor(previous);
    m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetPatColor());
    if (m_iDrawStep == 1) {
        for (Side const& side : Sides())
            m_pDrawer->DrawLinePoint2D(side.start.X(), side.start.Y(), side.start.X() + side.vector.X(),
                side.start.Y() + side.vector.Y());
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    m_pDrawer->SetDrawColor(previous);
    return 1;
}

} // namespace Quorvant
