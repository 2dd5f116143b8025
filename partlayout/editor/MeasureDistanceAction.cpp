/*
 * Turns pointer moves and clicks into two points, each held to a contour or to the sheet border,
 * and posts the distances between them as a message. MovePoint does the geometry for the current
 * state, while LButtonDown only advances the state, so a click confirms whatever the last move
 * computed. Both work through m_pActiveGeom: it is chosen in states 0, 2 and 4, and the point
 * slides along it in states 1 and 3. DrawBeforeFinish picks its marks by the same state.
 */
#include "partlayout/editor/MeasureDistanceAction.h"

#include "basedata/DataText.h"
#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometrybase/LineArc2DDrawer.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/editor/DrawStateSaver.h"
#include "materiallib/MatProcessor.h"
#include "options/QVOptionInfo.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdio>

namespace Quorvant {

namespace {

constexpr int kDistanceText = 14664;
constexpr int kHorizontalText = 14665;
constexpr int kVerticalText = 14666;
constexpr int kProductTitle = 11501;
// Stands for the distance to something that does not exist, an empty border or an absent loop, so
// that it loses against a real distance on the sheet.
constexpr double kNoLoop = 4294967295.0;
// A COLORREF holds red in its lowest byte, so 255 is pure red.
constexpr COLORREF kRed = 255;

// The empty second member means there is no work to do at once, so the new action stays and waits
// for clicks.
const PartLayoutActionTable::Row kMeasureDistanceRow(MEASURE_DISTANCE,
                                      {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
                                           return boost::make_shared<MeasureDistanceAction>(in.matSize, in.partPmts,
                                                                                            in.partInsts, in.viewPort);
                                       },
                                       {}});

// The translated line with its placeholder replaced by the value ("%.3f").
std::string Line(int textId, const char* placeholder, double value)
{
    std::string text = DataText::TranslateString(textId);
    // snprintf cuts off a number too long for the buffer instead of writing past its end.
    char number[64];
    std::snprintf(number, sizeof number, "%.3f", value);
    // Only the first occurrence is replaced. A translation without the placeholder is returned
    // unchanged, and the value then does not appear in it.
    if (size_t const at = text.find(placeholder); at != std::string::npos)
        text.replace(at, std::char_traits<char>::length(placeholder), number);
    return text;
}

} // namespace

MeasureDistanceAction::MeasureDistanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                             PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort)
    : PartLayoutActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(viewPort))
{
    m_iPromptID = FirstLoopPrompt;
    // The arguments were moved into the base class, so the body has to read the members and not
    // the parameters. Missing lists become empty ones here and below, which lets NearestGeom use
    // both without null checks.
    m_pAllLoopInsts = m_pPartInsts ? LoopInstManager::GetLoopInstList(m_pPartInsts) : LoopInstanceListPtr();
    if (!m_pAllLoopInsts)
        m_pAllLoopInsts = boost::make_shared<LoopInstanceList>();
    m_pBorderGeoms = m_pMatSize ? MatProcessor::GetBorderGeoms(m_pMatSize.get()) : LineArc2DListPtr();
    if (!m_pBorderGeoms)
        m_pBorderGeoms = boost::make_shared<LineArc2DList>();
}

MeasureDistanceAction::~MeasureDistanceAction() = default;

int MeasureDistanceAction::GetActionType() const
{
    return MEASURE_DISTANCE;
}

boost::shared_ptr<LineArc2DList> MeasureDistanceAction::NearestGeom(const Point2D& at) const
{
    // An empty border counts as kNoLoop away. With no loop either, the empty border list is
    // returned, and MovePoint and the drawing have to cope with it.
    double const border = m_pBorderGeoms->empty() ? kNoLoop : m_pBorderGeoms->GetClosestDis(at);
    LoopInstancePtr const nearest = LoopInstManager::GetClosestLoopInst(m_pAllLoopInsts, at);
    double const loop = nearest ? nearest->DistanceTo(at) : kNoLoop;
    // A tie goes to the border: with both 5.0 away the border is returned, with the loop at 3.0
    // the search goes on to its lines.
    if (border <= loop || !nearest)
        return m_pBorderGeoms;
    IPatternLoopPtr const patternLoop = nearest->CachedLoop();
    PatternLoopCachePtr const cache = patternLoop ? patternLoop->GetCacheData() : PatternLoopCachePtr();
    boost::shared_ptr<LineArc2DList> const lines = cache ? cache->GetLoopLineArc2Ds() : boost::shared_ptr<LineArc2DList>();
    // A loop without cached lines gives nothing to highlight or slide along, so the border is used
    // even though it is farther away.
    if (!lines)
        return m_pBorderGeoms;
    // Cloned first, so that Transform moves only this copy and not the list handed out by the
    // cache, which would otherwise shift again with each pointer move.
    boost::shared_ptr<LineArc2DList> placed = lines->Clone();
    placed->Transform(nearest->GetTransformMat());
    return placed;
}

// The click position is ignored: the point that gets fixed is the one MovePoint last projected
// onto the geometry. The result is 1 in every state.
int MeasureDistanceAction::LButtonDown(double&, double&)
{
    switch (m_iMeasureState) {
    case 0:
    // After a result the next click acts as in state 0, so measurements can follow one another
    // without restarting the action.
    case 4:
        m_iMeasureState = 1;
        m_iPromptID = FirstPointPrompt;
        break;
    case 1:
        m_iMeasureState = 2;
        m_iPromptID = SecondLoopPrompt;
        break;
    case 2:
        m_iMeasureState = 3;
        m_iPromptID = SecondPointPrompt;
        break;
    case 3:
        // Runs while both points are still those of this measurement; later moves in states 1 and
        // 3 overwrite them.
        ShowResult();
        m_iMeasureState = 4;
        m_iPromptID = FirstPointPrompt;
        break;
    default:
        break;
    }
    return 1;
}

int MeasureDistanceAction::MovePoint(double& x, double& y)
{
    Point2D const at(x, y);
    switch (m_iMeasureState) {
    case 0:
    case 2:
    case 4:
        m_pActiveGeom = NearestGeom(at);
        break;
    case 1:
        // The geometry is null until the first move and empty on a sheet without border and loops.
        // In both cases the point keeps its former value. The geometry itself is not chosen anew
        // here, so the point stays on the same contour even when another one comes nearer.
        if (m_pActiveGeom && !m_pActiveGeom->empty())
            m_firstPt = m_pActiveGeom->GetClosestPt(at);
        break;
    case 3:
        if (m_pActiveGeom && !m_pActiveGeom->empty())
            m_secondPt = m_pActiveGeom->GetClosestPt(at);
        break;
    default:
        break;
    }
    return 1;
}

// The differences are shown without sign, so the order of the points does not matter. From (1, 2)
// to (4, 6), dx is 3 and dy is 4, which gives 5.000, 3.000 and 4.000.
std::string MeasureDistanceAction::ResultText(const Point2D& first, const Point2D& second)
{
    double const dx = second.X() - first.X();
    double const dy = second.Y() - first.Y();
    return Line(kDistanceText, "WILLBEREPLACED1", std::sqrt(dy * dy + dx * dx)) + '\n' +
           Line(kHorizontalText, "WILLBEREPLACED2", std::fabs(dx)) + '\n' +
           Line(kVerticalText, "WILLBEREPLACED3", std::fabs(dy));
}

void MeasureDistanceAction::ShowResult() const
{
    MessageRequest box;
    box.text = ResultText(m_firstPt, m_secondPt);
    box.caption = DataText::TranslateString(kProductTitle);
    box.icon = MessageIcon::Information;
    MessageSink::Post(box);
}

int MeasureDistanceAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 0;
    {
        // The colour and width are put back after the marks.
        DrawStateSaver saved(m_pDrawer);
        auto drawActive = [this] {
            if (!m_pActiveGeom)
                return;
            m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetActivePatColor());
            m_pDrawer->SetLineWidth(2);
            // NearestGeom has already put the lines into sheet coordinates, so no placement matrix
            // is passed here.
            LineArc2DDrawer(m_pDrawer).DrawLineArc2Ds(m_pActiveGeom.get(), Matrix2D());
        };
        PatternLoopCutFeatureDrawer features(m_pDrawer);
        switch (m_iMeasureState) {
        case 0:
        case 4:
            drawActive();
            break;
        // The ring marks a point that still follows the pointer; the red mark in the later states
        // shows one fixed by a click.
        case 1:
            features.DrawPosRing(m_firstPt);
            break;
        case 2:
            features.DrawFeatureLoc(m_firstPt, kRed);
            drawActive();
            break;
        case 3:
            features.DrawFeatureLoc(m_firstPt, kRed);
            features.DrawPosRing(m_secondPt);
            break;
        default:
            break;
        }
    }
    // Drawn after the saver's block has ended, so the cross does not take on the colour and width
    // of the highlight.
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 0;
}

} // namespace Quorvant
