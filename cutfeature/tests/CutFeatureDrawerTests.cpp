// The cut-feature drawer on the off-screen viewport of the cut-feature bed (10 px per unit),
// read back through GL feedback with colours: which loops show features, the show options,
// the repetition on array instances, the pixel sizes of the marks, and the viewport state
// each operation leaves.
#include "support/CamFactory.h"

#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "geometrybase/LineArc2DList.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;

// The five colours differ from one another, so the colour of a captured primitive tells which
// feature it belongs to. SetUp hands them to the display options.
constexpr COLORREF kCutDir = RGB(255, 0, 255);
constexpr COLORREF kEndCut = RGB(255, 128, 0);
constexpr COLORREF kLead = RGB(0, 255, 0);
constexpr COLORREF kJoint = RGB(255, 0, 0);
constexpr COLORREF kCorner = RGB(0, 128, 255);

using Prims = std::vector<FeedbackPrimitive>;

// Comparing the result with a set of one colour checks two things at once: that feature was drawn
// and nothing else was. No primitives give an empty set, so a feature that draws nothing cannot
// pass.
std::set<COLORREF> ColoursOf(Prims const& prims)
{
    std::set<COLORREF> colours;
    for (FeedbackPrimitive const& p : prims)
        colours.insert(p.color);
    return colours;
}

// The largest distance between two vertices of the primitives, in pixels.
double Extent(Prims const& prims)
{
    // Every vertex is measured against every other, so the result does not depend on how a shape
    // is split into primitives. A circle gives its diameter, which callers halve, and a square its
    // diagonal. Nothing captured gives 0.
    double best = 0;
    for (auto const& a : prims)
        for (auto const& b : prims)
            for (auto const& u : a.vertices)
                for (auto const& v : b.vertices)
                    best = std::max(best, std::hypot(u.first - v.first, u.second - v.second));
    return best;
}

class CutFeatureDrawer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can use the viewport
        // without checking it again.
        ASSERT_TRUE(bed.ViewPort());
        auto d = bed.Options().GetDisplayParam();
        d->SetCutDirColor(kCutDir);
        d->SetEndCutPtColor(kEndCut);
        d->SetLeadColor(kLead);
        d->SetMicroJointColor(kJoint);
        d->SetCornerColor(kCorner);
        bed.Options().GetConcealConfig()->GetSimulateInfo()->SetFeatureMarkSize(15);
        // The tests that rebuild the joint geometry by hand start from the same 10 pixels. If this
        // size changes, their mark has to change with it, or the counts may no longer match.
        bed.Options().GetConcealConfig()->GetSimulateInfo()->SetMicroJointMarkSize(10);
    }

    void SetFlags(int arrow, int lead, int endCut, int joint, int corner)
    {
        auto d = bed.Options().GetDisplayParam();
        d->IsShowCutDir(arrow);
        d->IsShowLead(lead);
        d->IsShowEndCutPt(endCut);
        d->IsShowMicroJoint(joint);
        d->IsShowCorner(corner);
    }

    Prims Capture(std::function<void(PatternLoopCutFeatureDrawer&)> const& draw)
    {
        // Each capture gets a drawer of its own, so nothing held inside a drawer carries over from
        // one drawing to the next. What persists between captures is the viewport and the options.
        PatternLoopCutFeatureDrawer drawer(bed.ViewPort());
        return CaptureColouredFeedback([&] { draw(drawer); });
    }

    Prims AllFeatures(CamFactory const& factory)
    {
        return Capture([&](PatternLoopCutFeatureDrawer& d) {
            for (PatternLoopCutFeaturePtr const& f : *factory.Features())
                d.DrawLoopFeature(f);
        });
    }

    CutFeatureBed bed;
    CamFactory cam;
};

TEST_F(CutFeatureDrawer, LoopsUpTo15By15PixelsAndLoopsOffViewShowNothing)
{
    auto square = [](double x0, double y0, double w, double h) {
        IPatternLoopPtr loop = PointLoop({Point2D(x0, y0), Point2D(x0 + w, y0), Point2D(x0 + w, y0 + h), Point2D(x0, y0 + h)});
        PatternLoopProcessor::UpdateCacheEx(loop);
        return loop;
    };
    // At 10 pixels per unit, 1.5 units are 15 pixels. A loop is skipped only when both its sides
    // are within 15: one side of 16 is enough to have it drawn. The loop off view starts at x =
    // 150, beyond the 100 units that 1000 pixels cover.
    struct Case {
        const char* name;
        double x0, y0, w, h;
        bool drawn;
    } const cases[] = {
        {"15 x 15 px", 40, 40, 1.5, 1.5, false},
        {"15 x 16 px", 40, 40, 1.5, 1.6, true},
        {"16 x 15 px", 40, 40, 1.6, 1.5, true},
        {"large, off view", 150, 40, 30, 30, false},
        {"large, in view", 40, 40, 30, 30, true},
    };
    for (Case const& c : cases) {
        auto loops = boost::make_shared<PatternLoopList>();
        loops->push_back(square(c.x0, c.y0, c.w, c.h));
        // A factory built around the one loop gives exactly one feature, so an empty capture can
        // only mean that this loop was skipped.
        CamFactory own(loops);
        ASSERT_EQ(own.Features()->size(), 1u);
        // The count is taken after the factory is built and directly before drawing, so a
        // difference can come only from the drawing. For a skipped loop it must not move: size and
        // view have to be tested before any option is fetched.
        uint64_t const reads = QVOptionInfo::GetInstanceCount();
        Prims const prims = AllFeatures(own);
        EXPECT_EQ(!prims.empty(), c.drawn) << c.name;
        if (!c.drawn) {
            EXPECT_EQ(QVOptionInfo::GetInstanceCount(), reads) << c.name << ": no option is read for a skipped loop";
        }
    }
}

TEST_F(CutFeatureDrawer, ShowOptionsSelectWhatDrawLoopFeatureDraws)
{
    // With every flag off, drawing whole features must yield nothing. The flags stay off for the
    // single operations that follow, which shows that they do not look at them.
    SetFlags(0, 0, 0, 0, 0);
    EXPECT_TRUE(AllFeatures(cam).empty());

    // The single operations draw regardless of the options.
    IPatternLoopPtr const rect = cam.Loop(CamFactory::Rect);
    PatternLoopStartCutPtr const cut = cam.StartCutOf(rect);
    PatternLoopCutFeaturePtr const feature = cam.FeatureOf(rect);
    ASSERT_TRUE(cut && feature);
    // Without joints and corners on this loop, the captures below would be empty and the colour
    // checks would fail for the wrong reason.
    ASSERT_FALSE(cam.JointsOf(rect)->empty());
    ASSERT_FALSE(cam.CornersOf(rect)->empty());
    Matrix2D const identity;
    EXPECT_EQ(ColoursOf(Capture([&](auto& d) { d.DrawLoopCutDir(cut, identity); })), std::set<COLORREF>{kCutDir});
    EXPECT_EQ(ColoursOf(Capture([&](auto& d) { d.DrawLoopLead(cut, identity); })), std::set<COLORREF>{kLead});
    EXPECT_EQ(ColoursOf(Capture([&](auto& d) { d.DrawLoopEndCutPt(cut, identity); })), std::set<COLORREF>{kEndCut});
    EXPECT_EQ(ColoursOf(Capture([&](auto& d) {
                  // Joints need the cutting direction and the cut side, and both come from the
                  // loop's start cut, not from the joint set.
                  d.DrawMicroJoint(feature->GetLoopMicroJoint(), cut->SameDirectionWithPatternLoop(),
                                   cut->GetLoopCutSide(), identity);
              })),
              std::set<COLORREF>{kJoint});
    EXPECT_EQ(ColoursOf(Capture([&](auto& d) {
                  d.DrawLoopCorner(feature->GetLoopCorner(), cut->SameDirectionWithPatternLoop(), identity);
              })),
              std::set<COLORREF>{kCorner});

    // Each flag alone: only its own colour.
    struct Flag {
        int arrow, lead, endCut, joint, corner;
        COLORREF colour;
    } const flags[] = {{1, 0, 0, 0, 0, kCutDir}, {0, 1, 0, 0, 0, kLead}, {0, 0, 1, 0, 0, kEndCut},
                       {0, 0, 0, 1, 0, kJoint}, {0, 0, 0, 0, 1, kCorner}};
    for (Flag const& f : flags) {
        SetFlags(f.arrow, f.lead, f.endCut, f.joint, f.corner);
        EXPECT_EQ(ColoursOf(AllFeatures(cam)), std::set<COLORREF>{f.colour}) << f.colour;
    }

    // A changed option shows at the next drawing.
    SetFlags(0, 1, 0, 0, 0);
    // Only the leads are switched on, so the new colour has to be the single one captured. A
    // drawer that kept earlier option values would still show green.
    bed.Options().GetDisplayParam()->SetLeadColor(RGB(10, 20, 30));
    EXPECT_EQ(ColoursOf(AllFeatures(cam)), std::set<COLORREF>{RGB(10, 20, 30)});
}

TEST_F(CutFeatureDrawer, ArrayLoopsRepeatEveryFeatureButCorners)
{
    IPatternLoopPtr const grid = cam.Loop(CamFactory::Grid);
    PatternLoopStartCutPtr const cut = cam.StartCutOf(grid);
    PatternLoopCutFeaturePtr const feature = cam.FeatureOf(grid);
    ASSERT_TRUE(cut && feature);
    boost::shared_ptr<RepeatData> const repeat = cut->GetCacheData()->GetRepeatData();
    ASSERT_TRUE(repeat);
    // The repeat data holds the placements besides the loop's own position, so a feature appears n
    // + 1 times: three placements would mean four arrows.
    size_t const n = repeat->size();
    ASSERT_GT(n, 0u);
    Matrix2D const identity;
    // The whole grid in view, so that no instance is clipped.
    bed.ViewPort()->SetDrawingArea(100, 1000, 1000, -30, -30);

    // The start-cut features: n + 1 times what they draw without the repeat data.
    using Draw = std::function<void(PatternLoopCutFeatureDrawer&)>;
    std::vector<std::pair<const char*, Draw>> const draws{
        {"arrow", [&](auto& d) { d.DrawLoopCutDir(cut, identity); }},
        {"leads", [&](auto& d) { d.DrawLoopLead(cut, identity); }},
        {"end cut", [&](auto& d) { d.DrawLoopEndCutPt(cut, identity); }},
    };
    for (auto const& [name, draw] : draws) {
        size_t const all = Capture(draw).size();
        // Taking the repeat data away gives the count for a single instance. It is put back before
        // the next step is measured, otherwise the following entries would compare a single
        // drawing with itself times n + 1.
        cut->GetCacheData()->SetRepeatData(nullptr);
        size_t const once = Capture(draw).size();
        cut->GetCacheData()->SetRepeatData(repeat);
        // Zero has to be excluded, because 0 = (n + 1) * 0 would let a feature that draws nothing
        // pass.
        ASSERT_GT(once, 0u) << name;
        EXPECT_EQ(all, (n + 1) * once) << name << ", " << n << " placements";
    }

    // Micro-joints: the loop's array gives the instances.
    PatternLoopMicroJointPtr const joints = feature->GetLoopMicroJoint();
    ASSERT_TRUE(joints && !joints->GetMicroJointList()->empty());
    double mark = 10;
    // DToW turns the 10 pixels into world units in place. It has to run after the drawing area is
    // set, since the result depends on the scale.
    bed.ViewPort()->DToW(mark);
    // The geometry of one instance is built here from the same direction, side and mark size that
    // the drawer uses, then drawn directly. That gives the count which DrawMicroJoint has to
    // multiply by n + 1.
    LineArc2DListPtr const geometry =
        joints->GetMJLineArcs(cut->SameDirectionWithPatternLoop(), cut->GetLoopCutSide(), mark, 1);
    size_t const once = CaptureColouredFeedback([&] {
                            PatternLoopCutFeatureDrawer(bed.ViewPort()).DrawLineArc2Ds(geometry.get(), identity);
                        }).size();
    ASSERT_GT(once, 0u);
    EXPECT_EQ(Capture([&](auto& d) {
                  d.DrawMicroJoint(joints, cut->SameDirectionWithPatternLoop(), cut->GetLoopCutSide(), identity);
              }).size(),
              (n + 1) * once);

    // Corners are drawn once, whatever the loop.
    IPatternLoopPtr const rect = cam.Loop(CamFactory::Rect);
    PatternLoopCornerPtr const corners = cam.FeatureOf(rect)->GetLoopCorner();
    // The corner geometry is drawn directly for direction 1, the same direction that
    // DrawLoopCorner gets below, so equal counts mean that the operation adds no repetition.
    size_t const cornerOnce = CaptureColouredFeedback([&] {
                                  PatternLoopCutFeatureDrawer(bed.ViewPort())
                                      .DrawLineArc2Ds(corners->GetLineArc2DList(1).get(), identity);
                              }).size();
    EXPECT_EQ(Capture([&](auto& d) { d.DrawLoopCorner(corners, 1, identity); }).size(), cornerOnce);
}

TEST_F(CutFeatureDrawer, ArrayLoopWithoutAnArrayPatternDrawsItsJointsOnce)
{
    // The circle's joints on an array loop whose node 0 holds the plain circle pattern.
    IPatternLoopPtr const circle = cam.Loop(CamFactory::Circle);
    PatternLoopMicroJointPtr const joints = cam.FeatureOf(circle)->GetLoopMicroJoint();
    ASSERT_FALSE(joints->GetMicroJointList()->empty());
    // The loop is of the array kind, but its only node holds a plain circle, so there is no array
    // pattern to take placements from. The type is asserted below, as otherwise the case would not
    // be reached.
    IPatternLoopPtr const broken = boost::make_shared<ArrayPatternLoop>(
        boost::make_shared<PatternLoopNode>(circle->GetPatByNodeIdx(0), 1));
    PatternLoopProcessor::UpdateCacheEx(broken);
    ASSERT_EQ(broken->GetLoopType(), LOOP_ARRAY);
    // The joint set is copied before it is pointed at the other loop, so the set that belongs to
    // the circle's feature keeps its own loop.
    auto onBroken = boost::make_shared<PatternLoopMicroJoint>(*joints);
    onBroken->SetPatLoop(broken);
    Matrix2D const identity;
    bed.ViewPort()->SetDrawingArea(100, 1000, 1000, -30, -30);
    double mark = 10;
    bed.ViewPort()->DToW(mark);
    LineArc2DListPtr const geometry = onBroken->GetMJLineArcs(1, LOOP_CUT_SIDE_LEFT, mark, 1);
    size_t const once = CaptureColouredFeedback([&] {
                            PatternLoopCutFeatureDrawer(bed.ViewPort()).DrawLineArc2Ds(geometry.get(), identity);
                        }).size();
    ASSERT_GT(once, 0u);
    // Missing placements must not suppress the drawing: the joints still appear once, at their own
    // position.
    EXPECT_EQ(Capture([&](auto& d) { d.DrawMicroJoint(onBroken, 1, LOOP_CUT_SIDE_LEFT, identity); }).size(), once);
}

TEST_F(CutFeatureDrawer, MarksKeepTheirPixelSizes)
{
    PatternLoopStartCutPtr const cut = cam.StartCutOf(cam.Loop(CamFactory::Rect));
    Matrix2D const identity;
    // The arrow's length on screen is the same at two zoom levels.
    double const standard = Extent(Capture([&](auto& d) { d.DrawLoopCutDir(cut, identity); }));
    // The same arrow is drawn in another drawing area. An arrow sized in world units would change
    // its length in pixels with the scale. The bound of 5 pixels rules out two equal but vanishing
    // marks.
    bed.ViewPort()->SetDrawingArea(50, 1000, 1000, 0, 0);
    double const zoomed = Extent(Capture([&](auto& d) { d.DrawLoopCutDir(cut, identity); }));
    EXPECT_GT(standard, 5.0);
    EXPECT_NEAR(standard, zoomed, 1e-3);
    // The pixel sizes below are checked at the standard scale, so the zoomed area has to be undone
    // first.
    bed.UseStandardMapping();

    // The end-cut point: radius (int)(mark / 3) pixels.
    for (int mark : {15, 17, 20}) {
        bed.Options().GetConcealConfig()->GetSimulateInfo()->SetFeatureMarkSize(mark);
        Prims const prims = Capture([&](auto& d) { d.DrawLoopEndCutPt(cut, identity); });
        ASSERT_FALSE(prims.empty());
        EXPECT_EQ(prims[0].token, GL_POLYGON_TOKEN) << "filled";
        EXPECT_NEAR(Extent(prims) / 2, mark / 3, 0.05) << mark;
    }

    // The position ring: radius 5, outlined, light red, width 2 on the picture.
    Prims const ring = Capture([&](auto& d) { d.DrawPosRing(Point2D(50, 50)); });
    ASSERT_FALSE(ring.empty());
    EXPECT_EQ(ColoursOf(ring), std::set<COLORREF>{RGB(255, 128, 128)});
    EXPECT_NEAR(Extent(ring) / 2, 5, 0.05);
    EXPECT_NE(ring[0].token, GL_POLYGON_TOKEN);
    // Feedback reports vertices and colours but not line width, so the width has to be judged from
    // rendered pixels. The ring is drawn once by the drawer and once by hand with the same centre,
    // radius and colour at width 1, and the pixels in that colour are counted.
    auto pixelsOfRing = [&](int width) {
        bed.ViewPort()->ClearScreen();
        if (width == 2) {
            PatternLoopCutFeatureDrawer(bed.ViewPort()).DrawPosRing(Point2D(50, 50));
        } else {
            bed.ViewPort()->SetDrawColor(RGB(255, 128, 128));
            bed.ViewPort()->SetLineWidth(1);
            bed.ViewPort()->DrawRoundPoint2D(50, 50, 5, 0);
        }
        // The drawing has to be finished before the pixels are read back and counted.
        glFinish();
        return PixelImage::Read(1000, 1000).Count(RGB(255, 128, 128));
    };
    // The bound is one and a half times and not twice, since the pixel count of a curved line does
    // not grow exactly with its width. If the thin ring covers 40 pixels, the drawer's must cover
    // more than 60.
    EXPECT_GT(pixelsOfRing(2), pixelsOfRing(1) * 3 / 2) << "drawn twice as wide";

    // The feature location: a filled 10-pixel square.
    Prims const square = Capture([&](auto& d) { d.DrawFeatureLoc(Point2D(30, 30), RGB(1, 2, 3)); });
    ASSERT_FALSE(square.empty());
    EXPECT_EQ(square[0].token, GL_POLYGON_TOKEN);
    EXPECT_EQ(ColoursOf(square), std::set<COLORREF>{RGB(1, 2, 3)});
    // The largest distance in a square of 10 pixels is its diagonal, about 14.14.
    EXPECT_NEAR(Extent(square), 10 * std::sqrt(2.0), 0.05);
}

TEST_F(CutFeatureDrawer, EveryOperationRestoresColourAndWidth)
{
    IPatternLoopPtr const rect = cam.Loop(CamFactory::Rect);
    PatternLoopCutFeaturePtr const feature = cam.FeatureOf(rect);
    PatternLoopStartCutPtr const cut = feature->GetLoopStartCutData();
    Matrix2D const identity;
    using Draw = std::function<void(PatternLoopCutFeatureDrawer&)>;
    std::vector<Draw> const draws{
        [&](auto& d) { d.DrawLoopFeature(feature); },
        [&](auto& d) { d.DrawLoopCutDir(cut, identity); },
        [&](auto& d) { d.DrawLoopLead(cut, identity); },
        [&](auto& d) { d.DrawLoopEndCutPt(cut, identity); },
        [&](auto& d) { d.DrawMicroJoint(feature->GetLoopMicroJoint(), 1, LOOP_CUT_SIDE_LEFT, identity); },
        [&](auto& d) { d.DrawLoopCorner(feature->GetLoopCorner(), 1, identity); },
        [&](auto& d) { d.DrawFeatureLoc(Point2D(5, 5), RGB(9, 9, 9)); },
        [&](auto& d) { d.DrawPosRing(Point2D(5, 5)); },
    };
    GlViewPort& vp = *bed.ViewPort();
    for (size_t i = 0; i < draws.size(); ++i) {
        // Colour and width are set to values that the drawer does not use for these marks, such as
        // the ring's light red and width 2, so an operation that leaves its own state behind is
        // noticed. They are set again in each round, so one failure does not carry into the next.
        vp.SetDrawColor(RGB(12, 34, 56));
        vp.SetLineWidth(3);
        Capture(draws[i]);
        // Starting from 0, which differs from the expected colour, makes the check fail if the
        // viewport does not fill the value in.
        COLORREF colour = 0;
        vp.GetDrawColor(colour);
        EXPECT_EQ(colour, RGB(12, 34, 56)) << i;
        EXPECT_EQ(vp.GetLineWidth(), 3) << i;
    }
    vp.SetLineWidth(1);
}

} // namespace
} // namespace Quorvant
