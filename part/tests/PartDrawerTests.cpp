// The part drawer on the off-screen viewport of the cut-feature bed, read back through GL
// feedback with colours: the plain view in the pattern colour, the CAM view in the tools'
// colours with the features over the loops, the open-loop marks, and the state it leaves.
#include "cutfeature/tests/support/CamFactory.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "part/PartDrawer.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;

// Colour is the only thing by which these tests tell one primitive from another, so all constants
// must differ. The fixture sets the others through the options or the tools, but not the open
// mark, which has to equal the colour the drawer itself uses.
constexpr COLORREF kPattern = RGB(255, 255, 255);
constexpr COLORREF kOpenMark = RGB(255, 0, 0);
constexpr COLORREF kToolA = RGB(0, 0, 255);
constexpr COLORREF kToolB = RGB(0, 255, 255);
constexpr COLORREF kFeatureColours[] = {RGB(255, 0, 255), RGB(255, 128, 0), RGB(0, 255, 0), RGB(128, 0, 255),
                                        RGB(0, 128, 255)};

using Prims = std::vector<FeedbackPrimitive>;

class PartDrawerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can use the viewport
        // without checking it.
        ASSERT_TRUE(bed.ViewPort());
        // The whole part in view, so that nothing is clipped.
        bed.ViewPort()->SetDrawingArea(140, 1000, 1000, -20, -20);
        auto d = bed.Options().GetDisplayParam();
        d->SetPatColor(kPattern);
        d->SetCutDirColor(kFeatureColours[0]);
        d->SetEndCutPtColor(kFeatureColours[1]);
        d->SetLeadColor(kFeatureColours[2]);
        d->SetMicroJointColor(kFeatureColours[3]);
        d->SetCornerColor(kFeatureColours[4]);
        // Every tool gets the first colour before the rectangle's is changed. In the reverse order
        // the loop would overwrite the second colour.
        for (PatternLoopCutFeaturePtr const& f : *cam.Features())
            f->GetLoopTool()->SetToolColor(kToolA);
        cam.ToolOf(cam.Loop(CamFactory::Rect))->SetToolColor(kToolB);
    }

    // A new drawer serves each capture, so nothing held in a drawer carries over between calls. 0
    // asks for the plain view and 1 for the CAM view.
    Prims Draw(int camView)
    {
        return CaptureColouredFeedback([&] { PartDrawer(bed.ViewPort()).DrawPart(cam.Item(), camView); });
    }

    static int Count(Prims const& prims, COLORREF colour)
    {
        int n = 0;
        for (FeedbackPrimitive const& p : prims)
            n += p.color == colour ? 1 : 0;
        return n;
    }
    static bool IsFeature(COLORREF colour)
    {
        for (COLORREF c : kFeatureColours)
            if (c == colour)
                return true;
        return false;
    }

    CutFeatureBed bed;
    CamFactory cam;
};

TEST_F(PartDrawerTest, PlainViewDrawsEveryLoopInThePatternColourAndNoFeature)
{
    // The part contains an open polyline, whose red mark would add a second colour to the set
    // compared below.
    bed.Options().GetDisplayParam()->IsFlagOpenPath(0);
    Prims const prims = Draw(0);
    ASSERT_FALSE(prims.empty());
    std::set<COLORREF> colours;
    for (FeedbackPrimitive const& p : prims)
        colours.insert(p.color);
    EXPECT_EQ(colours, std::set<COLORREF>{kPattern});
}

TEST_F(PartDrawerTest, CamViewDrawsToolColoursThenMarksThenFeatures)
{
    Prims const prims = Draw(1);
    EXPECT_GT(Count(prims, kToolA), 0);
    EXPECT_GT(Count(prims, kToolB), 0);
    EXPECT_EQ(Count(prims, kPattern), 0);
    EXPECT_GT(Count(prims, kOpenMark), 0) << "the open polyline is marked";
    // Order: loops, open-loop marks, features.
    int stage = 0;
    // The stage is the highest group seen so far, and no later primitive may fall below it. Groups
    // 0, 0, 1, 2 pass; in 0, 2, 1 the last fails because 1 is less than 2. Ending at 2 also proves
    // that features were drawn.
    for (FeedbackPrimitive const& p : prims) {
        int const s = p.color == kOpenMark ? 1 : IsFeature(p.color) ? 2 : 0;
        EXPECT_GE(s, stage) << "colour " << p.color << " after stage " << stage;
        stage = std::max(stage, s);
    }
    EXPECT_EQ(stage, 2);

    // A loop without a feature set is not drawn: the circle's primitives go.
    int const before = Count(prims, kToolA);
    PatternLoopCutFeatureListPtr const features = cam.Features();
    // This pointer keeps the feature alive after it is erased from the list, because its loop is
    // drawn alone below for comparison.
    PatternLoopCutFeaturePtr const circle = cam.FeatureOf(cam.Loop(CamFactory::Circle));
    features->erase(std::find(features->begin(), features->end(), circle));
    bed.Options().GetDisplayParam()->IsShowCutDir(0);
    Prims const alone = CaptureColouredFeedback([&] {
        bed.ViewPort()->SetDrawColor(kToolA);
        PatternLoopDrawer(bed.ViewPort()).DrawPatternLoop_2(circle->GetPatternLoop(), Matrix2D());
    });
    // The circle was drawn in the first tool colour, so that count must fall by exactly the
    // primitives it yields alone. If it yields 20 of 50, 30 remain.
    EXPECT_EQ(Count(Draw(1), kToolA), before - static_cast<int>(alone.size()));
}

TEST_F(PartDrawerTest, OpenLoopMarksFollowTheSwitchInBothViews)
{
    for (int camView : {0, 1}) {
        bed.Options().GetDisplayParam()->IsFlagOpenPath(1);
        EXPECT_GT(Count(Draw(camView), kOpenMark), 0) << camView;
        bed.Options().GetDisplayParam()->IsFlagOpenPath(0);
        EXPECT_EQ(Count(Draw(camView), kOpenMark), 0) << camView;
    }
}

TEST_F(PartDrawerTest, ColourAndWidthAreRestoredAndIncompleteItemsDrawNothing)
{
    GlViewPort& vp = *bed.ViewPort();
    for (int camView : {0, 1}) {
        // An unusual colour and width, set anew for each view, so that values left behind by the
        // drawer cannot pass for the restored ones.
        vp.SetDrawColor(RGB(12, 34, 56));
        vp.SetLineWidth(3);
        Draw(camView);
        COLORREF colour = 0;
        vp.GetDrawColor(colour);
        EXPECT_EQ(colour, RGB(12, 34, 56)) << camView;
        EXPECT_EQ(vp.GetLineWidth(), 3) << camView;
    }
    vp.SetLineWidth(1);

    PartDrawer drawer(bed.ViewPort());
    // True if drawing the item in the CAM view gives no feedback at all. The cases below lack, in
    // turn, the item, its contents, the feature set and the geometry.
    auto none = [&](PartItemPtr item) {
        return CaptureColouredFeedback([&] { drawer.DrawPart(item, 1); }).empty();
    };
    EXPECT_TRUE(none(nullptr));
    EXPECT_TRUE(none(boost::make_shared<PartItem>()));
    EXPECT_TRUE(none(boost::make_shared<PartItem>(cam.Item()->GetPart(), PartCamDataPtr())));
    EXPECT_TRUE(none(boost::make_shared<PartItem>(boost::make_shared<Part>(), cam.Item()->GetCamData())))
        << "a part without geometry";
}

} // namespace
} // namespace Quorvant
