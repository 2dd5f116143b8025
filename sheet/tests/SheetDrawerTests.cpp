// The sheet drawer on an off-screen viewport (one unit per pixel), read back through GL
// feedback with colours and through the pixels: what each step draws and when, the order of
// the steps, the dashes, and the viewport state a draw leaves.
#include "sheet/SheetDrawer.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "options/QVOptionInfo.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "partlayout/tests/support/SheetFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kSize = 200;
constexpr COLORREF kLimit = RGB(0, 255, 0);
constexpr COLORREF kPen = RGB(255, 255, 255);
using Prims = std::vector<FeedbackPrimitive>;

// The rectangles of the cache, apart from each other and inside the view.
const Rect2D kBorder(0, 180, 0, 120);
const Rect2D kOverTravel(3, 177, 3, 117);
const Rect2D kClamp(10, 40, 150, 160);
const Rect2D kRegion(150, 170, 130, 190);

// Window coordinates are world coordinates offset by half a pixel at most.
bool OnRect(const FeedbackPrimitive& p, const Rect2D& r)
{
    if (p.vertices.empty())
        return false;
    return std::all_of(p.vertices.begin(), p.vertices.end(), [&](const std::pair<double, double>& v) {
        const bool inX = v.first > r.GetXMin() - 1 && v.first < r.GetXMax() + 1;
        const bool inY = v.second > r.GetYMin() - 1 && v.second < r.GetYMax() + 1;
        const bool onX = std::fabs(v.first - r.GetXMin()) < 1 || std::fabs(v.first - r.GetXMax()) < 1;
        const bool onY = std::fabs(v.second - r.GetYMin()) < 1 || std::fabs(v.second - r.GetYMax()) < 1;
        return inX && inY && (onX || onY);
    });
}

size_t Count(const Prims& prims, const Rect2D& r, COLORREF color)
{
    return static_cast<size_t>(
        std::count_if(prims.begin(), prims.end(), [&](const FeedbackPrimitive& p) { return p.color == color && OnRect(p, r); }));
}

class SheetDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_view = MakeOffscreenViewPort(kSize, kSize);
        ASSERT_TRUE(m_view);
        m_view->SetDrawColor(kPen);
        m_options->GetDisplayParam()->SetLimitColor(kLimit);
        m_options->GetDisplayParam()->SetOverTravelSwitch(1);
        m_layout.Place(SheetPart::R, Point2D(40, 40));
        m_sheet->SetPartPmts(m_layout.Placements());
        const SheetCachePtr& cache = m_sheet->GetSheetCache();
        cache->SetBorderLines(kBorder.GetLineS());
        cache->SetOverTravelLines(kOverTravel.GetLineS());
        cache->SetClampLines(kClamp.GetLineS());
        cache->SetUselessRegionLines(kRegion.GetLineS());
        m_drawer = std::make_unique<SheetDrawer>(m_view);
        m_drawer->Init(m_sheet, SheetFixture::SheetSize());
    }

    Prims Draw()
    {
        return CaptureColouredFeedback([&] { EXPECT_EQ(m_drawer->DrawSheet(), 1); });
    }
    Prims Placements()
    {
        return CaptureColouredFeedback([&] { PartPmtDrawer(m_view).DrawPartPlacements(m_sheet->GetPartPmts().get()); });
    }

    QVOptionInfoPtr m_options = boost::make_shared<QVOptionInfo>();
    ScopedOptionInfo m_scope{m_options};
    boost::shared_ptr<GlViewPort> m_view;
    SheetFixture m_layout;
    SheetPtr m_sheet = boost::make_shared<Sheet>();
    std::unique_ptr<SheetDrawer> m_drawer;
};

} // namespace

TEST_F(SheetDrawing, StepsDrawInOrderAndTheSwitchHidesOnlyTheOverTravel)
{
    const size_t placements = Placements().size();
    ASSERT_GT(placements, 0u);
    for (int on : {1, 0}) {
        SCOPED_TRACE(on);
        m_options->GetDisplayParam()->SetOverTravelSwitch(on);
        const Prims prims = Draw();
        EXPECT_EQ(Count(prims, kBorder, kPen), 4u);
        EXPECT_EQ(Count(prims, kOverTravel, kLimit), on ? 4u : 0u);
        EXPECT_EQ(Count(prims, kClamp, kLimit), 4u) << "clamps are drawn whatever the switch";
        // Border, over-travel, clamps, placements, regions: the regions last, after the placements.
        const size_t limits = on ? 8u : 4u;
        ASSERT_EQ(prims.size(), 4 + limits + placements + 4);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(OnRect(prims[i], kBorder)) << i;
        for (size_t i = prims.size() - 4; i < prims.size(); ++i) {
            EXPECT_TRUE(OnRect(prims[i], kRegion)) << i;
            EXPECT_EQ(prims[i].color, kPen) << "the colour the placement drawer left";
        }
    }
}

TEST_F(SheetDrawing, MissingClampsAndRegionsDrawNothing)
{
    const size_t placements = Placements().size();
    // No valid clamp leaves an empty list; a rectangular sheet has no regions; no over-travel.
    m_sheet->GetSheetCache()->SetClampLines(boost::make_shared<LineArc2DList>());
    m_sheet->GetSheetCache()->SetUselessRegionLines(SheetCache::LinesPtr());
    m_sheet->GetSheetCache()->SetOverTravelLines(SheetCache::LinesPtr());
    const Prims prims = Draw();
    EXPECT_EQ(prims.size(), 4 + placements) << "the border and the placements only";
    m_sheet->GetSheetCache()->SetUselessRegionLines(boost::make_shared<LineArc2DList>());
    EXPECT_EQ(Draw().size(), 4 + placements);
}

TEST_F(SheetDrawing, DashesAndStateAreThoseTheViewportHad)
{
    struct State {
        bool on;
        int factor;
        unsigned short pattern;
    };
    for (const State before : {State{false, 1, 0xFFFF}, State{true, 3, 0x00FF}}) {
        SCOPED_TRACE(before.on);
        m_view->SetLineStipple(before.on, before.factor, before.pattern);
        m_view->SetDrawColor(kPen);
        m_drawer->DrawSheet();
        State after{!before.on, 1, 0xFFFF};
        ASSERT_TRUE(m_view->GetLineStipple(after.on, after.factor, after.pattern));
        EXPECT_EQ(after.on, before.on);
        if (before.on) {
            EXPECT_EQ(after.factor, before.factor);
            EXPECT_EQ(after.pattern, before.pattern);
        }
        COLORREF color = 0;
        ASSERT_TRUE(m_view->GetDrawColor(color));
        EXPECT_EQ(color, kPen);
    }

    // In the picture: the border solid, the clamp's long edges and the regions dashed four on,
    // four off (factor 2, 0xCCCC).
    m_view->SetLineStipple(false, 1, 0xFFFF);
    m_view->SetBackgroundColor(RGB(0, 0, 0));
    m_view->ClearScreen();
    m_drawer->DrawSheet();
    const PixelImage image = PixelImage::Read(kSize, kSize);
    // A line on a whole coordinate lights the row on either side of it.
    auto lit = [&](COLORREF color, int x0, int x1, int y) {
        int best = 0;
        for (int row : {y - 1, y}) {
            int n = 0;
            for (int x = x0; x < x1; ++x)
                n += row >= 0 && image.At(x, row) == color ? 1 : 0;
            best = std::max(best, n);
        }
        return best;
    };
    EXPECT_GE(lit(kPen, 50, 130, 120), 78) << "the border's upper edge is solid";
    const int clamp = lit(kLimit, 12, 38, 150);
    EXPECT_GE(clamp, 10);
    EXPECT_LE(clamp, 16) << "half of the clamp's edge is dashed away";
}

TEST_F(SheetDrawing, OptionsAreReadAtEveryDraw)
{
    EXPECT_EQ(Count(Draw(), kClamp, kLimit), 4u);
    constexpr COLORREF kOther = RGB(255, 0, 255);
    m_options->GetDisplayParam()->SetLimitColor(kOther);
    const Prims second = Draw();
    EXPECT_EQ(Count(second, kClamp, kOther), 4u);
    EXPECT_EQ(Count(second, kOverTravel, kOther), 4u);
    EXPECT_EQ(Count(second, kClamp, kLimit), 0u);

    // Copies share the viewport, the sheet and the size.
    const SheetDrawer copy(*m_drawer);
    EXPECT_EQ(copy.GetDrawer(), m_view);
    EXPECT_EQ(copy.GetSheet(), m_sheet);
    EXPECT_EQ(copy.GetMatSize(), m_drawer->GetMatSize());
}
