// The part recognition of an assembly drawing without its window: the candidates of fixture
// drawings (names, order, loops, sizes), the parts built from the kept candidates with and
// without merging, the single-part import on the caller's geometry, and an empty drawing.
#include "AssemblyDrawing.h"
#include "PartTestInstallation.h"

#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "part/Loop2PartPresenter.h"
#include "part/tests/SameShapeFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class AssemblyParts : public PartTestInstallation {
protected:
    Loop2PartPresenter Open(std::string const& file)
    {
        PartCadDataPtr const drawing = ReadAssemblyDrawing(file);
        EXPECT_TRUE(drawing);
        Loop2PartPresenter presenter;
        presenter.Init(drawing, "/drawings/in/" + file, ConfigID());
        presenter.BuildCandidates();
        return presenter;
    }
    static std::vector<int64_t> AllIDs(Loop2PartPresenter const& presenter)
    {
        std::vector<int64_t> ids;
        for (auto const& candidate : presenter.GetCandidates())
            ids.push_back(candidate.loops->GetID());
        return ids;
    }
};

} // namespace

TEST_F(AssemblyParts, CandidatesOfPlatesAndARing)
{
    Loop2PartPresenter const presenter = Open("plate.dxf");
    auto const& candidates = presenter.GetCandidates();
    ASSERT_EQ(candidates.size(), 3u);
    std::multiset<std::string> sizes;
    for (size_t i = 0; i < candidates.size(); ++i) {
        EXPECT_EQ(candidates[i].name, "plate-" + std::to_string(i + 1));
        EXPECT_EQ(candidates[i].loops->front()->IsBoundaryLoop(), 1);
        sizes.insert(Loop2PartPresenter::SizeText(*candidates[i].loops));
        EXPECT_EQ(presenter.FindCandidate(candidates[i].loops->GetID()), &candidates[i]);
    }
    EXPECT_EQ(sizes, (std::multiset<std::string>{"40.000 * 20.000", "30.000 * 30.000", "40.000 * 40.000"}));
    // The ring is one part: its outer circle and the circle inside.
    auto const ring = std::find_if(candidates.begin(), candidates.end(),
                                   [](auto const& c) { return Loop2PartPresenter::SizeText(*c.loops) == "40.000 * 40.000"; });
    EXPECT_EQ(ring->loops->size(), 2u);
    // The candidates are made of a copy: no loop of the drawing is among them.
    for (auto const& candidate : candidates)
        for (auto const& loop : *candidate.loops)
            EXPECT_EQ(presenter.GetDrawing()->GetPatternLoopList()->GetLoopByID(loop->GetID()), nullptr);

    LineArc2DListPtr const all = presenter.GetAllGeometry();
    EXPECT_EQ(all->size(), 4u + 4u + 2u);
    Rect2D const box = Loop2PartPresenter::PreviewBox(*all);
    EXPECT_NEAR(box.GetWidth(), 170, 1e-6);
    EXPECT_NEAR(box.GetHeight(), 40, 1e-6);
}

// The candidates are found on the drawing's own loops and made of copies of only the loops
// they take: fixture drawings built with shapes and arrays recognised, and three open lines
// beside each that no part takes. The drawing stays as it was (no flag or depth of its loops
// changed), no candidate holds one of its loops or patterns (nor an array's control pattern),
// the open lines are counted as left out, and the candidates are those of the drawing alone.
TEST_F(AssemblyParts, CandidatesCopyOnlyTheLoopsTheyTake)
{
    auto build = [](std::string const& name) {
        DxfDataPtr const d = DxfDwgConvertor::ExtractPatList(FixturePath("dxf/" + name).string(), DxfDwgConvertor::KindDxf);
        return d ? PatternLoopBuilder::BuildPartCadData(d->GetPatterns(), d->GetPolylines(), 1, 1) : PartCadDataPtr();
    };
    auto describe = [](Loop2PartPresenter const& presenter) {
        std::vector<std::string> out;
        for (auto const& c : presenter.GetCandidates()) {
            std::string kinds;
            for (auto const& loop : *c.loops)
                kinds += std::to_string(static_cast<int>(loop->GetLoopType()));
            out.push_back(c.name + " " + Loop2PartPresenter::SizeText(*c.loops) + " " + kinds);
        }
        return out;
    };
    int arrays = 0;
    for (char const* name : {"hole-grid.dxf", "plate-array.dxf", "plate.dxf", "washer.dxf", "nested-plates.dxf"}) {
        SCOPED_TRACE(name);
        Loop2PartPresenter alone;
        alone.Init(build(name), std::string("/d/") + name, ConfigID());
        alone.BuildCandidates();
        ASSERT_FALSE(alone.GetCandidates().empty());
        ASSERT_EQ(alone.GetLeftOutOpenContours(), 0);

        PartCadDataPtr const drawing = build(name);
        PatternLoopList& loops = *drawing->GetPatternLoopList();
        double const x = loops.GetRectBox().GetXMax() + 100;
        for (int k = 0; k < 3; ++k) {
            PolygonPatternLoopPtr const line = PointLoop({Point2D(x, 10.0 * k), Point2D(x + 50, 10.0 * k + 5)}, false);
            for (auto const& node : *line->GetLoopNodes())
                drawing->GetPatternList()->push_back(node->GetPattern());
            PatternLoopProcessor::UpdateCacheEx(line);
            loops.push_back(line);
        }
        std::vector<std::pair<int, int>> flags;
        std::set<void const*> own;
        for (auto const& loop : loops) {
            flags.emplace_back(loop->IsBoundaryLoop(), loop->GetContainmentDepth());
            own.insert(loop.get());
        }
        for (auto const& p : *drawing->GetPatternList())
            own.insert(p.get());

        Loop2PartPresenter presenter;
        presenter.Init(drawing, std::string("/d/") + name, ConfigID());
        presenter.BuildCandidates();
        EXPECT_EQ(describe(presenter), describe(alone));
        EXPECT_EQ(presenter.GetLeftOutOpenContours(), 3);
        EXPECT_EQ(presenter.GetLeftOutLayers(), "0 (3)");
        for (size_t k = 0; k < loops.size(); ++k)
            EXPECT_EQ(std::make_pair(loops[k]->IsBoundaryLoop(), loops[k]->GetContainmentDepth()), flags[k]) << k;
        for (auto const& c : presenter.GetCandidates())
            for (auto const& loop : *c.loops) {
                EXPECT_FALSE(own.count(loop.get()));
                arrays += loop->GetLoopType() == LOOP_ARRAY;
                for (auto const& node : *loop->GetLoopNodes()) {
                    EXPECT_FALSE(own.count(node->GetPattern().get()));
                    if (auto const array = boost::dynamic_pointer_cast<IArrayPattern>(node->GetPattern())) {
                        ASSERT_TRUE(array->GetControlPat());
                        EXPECT_FALSE(own.count(array->GetControlPat().get())) << "the control pattern is the copy's";
                    }
                }
            }
    }
    EXPECT_GT(arrays, 0) << "an array among the candidates";
}

TEST_F(AssemblyParts, WasherInTheHoleOfAPlate)
{
    Loop2PartPresenter const presenter = Open("washer.dxf");
    auto const& candidates = presenter.GetCandidates();
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].name, "washer-1");
    EXPECT_EQ(Loop2PartPresenter::SizeText(*candidates[0].loops), "100.000 * 100.000");
    ASSERT_EQ(candidates[0].loops->size(), 2u);
    EXPECT_NEAR(candidates[0].loops->back()->GetCacheData()->GetLoopRect().GetWidth(), 60, 1e-6);
    EXPECT_EQ(Loop2PartPresenter::SizeText(*candidates[1].loops), "40.000 * 40.000");
    EXPECT_EQ(candidates[1].loops->size(), 2u);
}

TEST_F(AssemblyParts, TurnedRectanglesMergedOrNot)
{
    Loop2PartPresenter const presenter = Open("turned-rects.dxf");
    ASSERT_EQ(presenter.GetCandidates().size(), 2u);

    PartsFromAsmDxfPtr const merged = presenter.BuildParts(AllIDs(presenter), true);
    ASSERT_EQ(merged->GetPartList()->size(), 1u);
    PartPtr const kept = merged->GetPartList()->front();
    EXPECT_EQ(kept->GetName(), "turned-rects-1");
    ASSERT_EQ(merged->GetMatrixsOfSameShapePart().size(), 1u);
    auto const& placed = merged->GetMatrixsOfSameShapePart().at(kept->GetID());
    ASSERT_EQ(placed.size(), 1u);
    auto const second = boost::make_shared<PartCadData>(presenter.GetCandidates()[1].loops->GetPatList(),
                                                        presenter.GetCandidates()[1].loops);
    EXPECT_TRUE(CarriesEveryLoop(*kept->GetCadData(), *second, placed[0]));
    // The part is built on the candidate's own loops, with its CAM data set.
    EXPECT_EQ(kept->GetCadData()->GetPatternLoopList(), presenter.GetCandidates()[0].loops);
    ASSERT_EQ(kept->GetCamDataList()->size(), 1u);
    EXPECT_EQ(kept->GetCamDataList()->front()->GetParamConfigID(), ConfigID());

    PartsFromAsmDxfPtr const apart = presenter.BuildParts(AllIDs(presenter), false);
    ASSERT_EQ(apart->GetPartList()->size(), 2u);
    EXPECT_EQ((*apart->GetPartList())[1]->GetName(), "turned-rects-2");
    EXPECT_TRUE(apart->GetMatrixsOfSameShapePart().empty());

    // Only the ids given, in their order.
    PartsFromAsmDxfPtr const one = presenter.BuildParts({AllIDs(presenter)[1], 4242}, true);
    ASSERT_EQ(one->GetPartList()->size(), 1u);
    EXPECT_EQ(one->GetPartList()->front()->GetName(), "turned-rects-2");
}

TEST_F(AssemblyParts, SinglePartOnTheCallersGeometry)
{
    Loop2PartPresenter const presenter = Open("plate.dxf");
    PartsFromAsmDxfPtr const single = presenter.BuildSinglePart();
    ASSERT_EQ(single->GetPartList()->size(), 1u);
    PartPtr const part = single->GetPartList()->front();
    EXPECT_EQ(part->GetName(), "plate");
    EXPECT_EQ(part->GetCadData(), presenter.GetDrawing());
    EXPECT_TRUE(single->GetMatrixsOfSameShapePart().empty());
}

TEST_F(AssemblyParts, DrawingWithoutClosedLoops)
{
    auto drawing = boost::make_shared<PartCadData>();
    drawing->GetPatternLoopList()->push_back(PointLoop({Point2D(0, 0), Point2D(5, 5), Point2D(9, 0)}, false));
    PatternLoopProcessor::UpdateCacheEx(drawing->GetPatternLoopList());
    Loop2PartPresenter presenter;
    presenter.Init(drawing, "open.dxf", ConfigID());
    presenter.BuildCandidates();
    EXPECT_TRUE(presenter.GetCandidates().empty());
    LineArc2DListPtr const all = presenter.GetAllGeometry();
    EXPECT_TRUE(all->empty());
    Rect2D const box = Loop2PartPresenter::PreviewBox(*all);
    EXPECT_EQ(box.GetXMin(), 0);
    EXPECT_EQ(box.GetYMin(), 0);
    EXPECT_EQ(box.GetXMax(), 10);
    EXPECT_EQ(box.GetYMax(), 10);
    EXPECT_TRUE(presenter.BuildParts({}, true)->GetPartList()->empty());
}

// An open contour inside a part's outline stays in the part; those outside every outline or
// crossing one belong to no part and are counted with their layers, for the dialog to say so.
TEST_F(AssemblyParts, OpenContoursInNoPartAreCountedByLayer)
{
    auto list = boost::make_shared<PatternLoopList>();
    PatternLoopList& loops = *list;
    loops.push_back(PointLoop({Point2D(0, 0), Point2D(100, 0), Point2D(100, 50), Point2D(0, 50)}, true));
    loops.push_back(PointLoop({Point2D(10, 10), Point2D(40, 10)}, false)); // inside: kept
    const struct {
        std::vector<Point2D> points;
        const char* layer;
    } leftOut[] = {
        {{Point2D(-20, 25), Point2D(120, 25)}, "auxiliary"}, // a centre line across the part
        {{Point2D(50, -20), Point2D(50, 70)}, "auxiliary"},
        {{Point2D(200, 0), Point2D(210, 5), Point2D(220, 0)}, ""}, // beside it
    };
    for (const auto& c : leftOut) {
        loops.push_back(PointLoop(c.points, false));
        for (const auto& node : *loops.back()->GetLoopNodes())
            node->GetPattern()->SetLayerName(c.layer);
    }
    PatternLoopProcessor::UpdateCacheEx(list);
    Loop2PartPresenter presenter;
    presenter.Init(boost::make_shared<PartCadData>(list->GetPatList(), list), "centre.dxf", ConfigID());
    presenter.BuildCandidates();
    ASSERT_EQ(presenter.GetCandidates().size(), 1u);
    EXPECT_EQ(presenter.GetCandidates()[0].loops->size(), 2u) << "the outline and the open contour inside it";
    EXPECT_EQ(presenter.GetLeftOutOpenContours(), 3);
    EXPECT_EQ(presenter.GetLeftOutLayers(), "auxiliary (2), 0 (1)");
    // Built again, the counts are those of the drawing, not added up.
    presenter.BuildCandidates();
    EXPECT_EQ(presenter.GetLeftOutOpenContours(), 3);
}

TEST(PartsFromAsmDxf, CopiesShareTheListAndCopyTheMap)
{
    PartsFromAsmDxf a;
    ASSERT_TRUE(a.GetPartList());
    EXPECT_TRUE(a.GetPartList()->empty());
    PartsFromAsmDxf::MatrixMap map{{7, {Matrix2D()}}};
    a.SetMatrixsOfSameShapePart(map);
    a.SetMatrixsOfSameShapePart(a.GetMatrixsOfSameShapePart());
    EXPECT_EQ(a.GetMatrixsOfSameShapePart().size(), 1u);
    PartsFromAsmDxf b(a);
    EXPECT_EQ(b.GetPartList(), a.GetPartList());
    map[8] = {};
    b.SetMatrixsOfSameShapePart(map);
    EXPECT_EQ(a.GetMatrixsOfSameShapePart().size(), 1u);
    EXPECT_EQ(b.GetMatrixsOfSameShapePart().size(), 2u);
}
