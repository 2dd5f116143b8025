// Copies of placements: shared or cloned CAM data sets, copies re-bound to other parts, the
// instances of a list, and the offset copies of a layout on parts reloaded from their files.
#include "part/tests/PartStoreFixture.h"

#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "utility/HeadlessMessageSink.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Goes through the placement's CAM data set to its first feature. The result points into that set,
// so an edit through it reaches every placement that shares the set. The feature list must not be
// empty.
PatternLoopStartCutPtr FirstStartCut(const PartPlacement& p)
{
    return p.GetCamData()->GetLoopFeatureList()->front()->GetLoopStartCutData();
}

class PlacementCopies : public ::testing::Test {
protected:
    // The tests read messages back from the sink, so the echo to stderr would only add noise to
    // the test output.
    void SetUp() override { m_sink->SetEchoToStderr(false); }

    SheetFixture m_sheet;
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    // Initialised from m_sink, so it has to be declared after it. Members are destroyed in reverse
    // order, so this one goes first, while the fixture still holds the sink.
    ScopedMessageSink m_scoped{m_sink};
};

} // namespace

// The last argument decides about the CAM data set: false shares the item's set, true clones it.
// The part is shared either way.
TEST_F(PlacementCopies, PlacementsFromPartItemsShareOrCloneTheSet)
{
    const PartItem item(m_sheet.GetPart(SheetPart::R), m_sheet.GetCamData(SheetPart::R));
    const Matrix2D at = SheetFixture::Placed(Point2D(5, 6), 0.5);
    const PartPlacementPtr shared = PartPmtManager::BuildPartPmt_byPartItem(&item, at, false);
    const PartPlacementPtr cloned = PartPmtManager::BuildPartPmt_byPartItem(&item, at, true);
    EXPECT_TRUE(shared->GetMatrix().EqualTo(at));
    EXPECT_EQ(shared->IsGrid(), 0);
    EXPECT_EQ(shared->GetPart(), item.GetPart());
    EXPECT_EQ(cloned->GetPart(), item.GetPart());
    // The edit comes after both placements are built, so the clone can only stay unchanged if it
    // holds its own start cut data.
    FirstStartCut(*shared)->SetLoopCutSide(LOOP_CUT_SIDE_ON);
    EXPECT_EQ(item.GetCamData()->GetLoopFeatureList()->front()->GetLoopStartCutData()->GetLoopCutSide(),
              LOOP_CUT_SIDE_ON)
        << "an edit through the shared placement shows on the item";
    EXPECT_NE(FirstStartCut(*cloned)->GetLoopCutSide(), LOOP_CUT_SIDE_ON) << "the clone keeps its own";
    EXPECT_NE(cloned->GetCamData(), item.GetCamData());

    const PartPlacementPtr source = m_sheet.PlaceGrid(SheetPart::P, Point2D(0, 0), 2, 3, 210, 110);
    // ClonePartPmt keeps the part and the grid counts, and gives the copy a new ID and its own CAM
    // data set.
    const PartPlacementPtr copy = PartPmtManager::ClonePartPmt(source.get());
    EXPECT_NE(copy->GetID(), source->GetID());
    EXPECT_EQ(copy->GetPart(), source->GetPart());
    EXPECT_NE(copy->GetCamData(), source->GetCamData());
    // Fatal because the loop uses the same index for both lists.
    ASSERT_EQ(copy->GetCamData()->GetLoopFeatureList()->size(), source->GetCamData()->GetLoopFeatureList()->size());
    for (size_t i = 0; i < copy->GetCamData()->GetLoopFeatureList()->size(); ++i) {
        const auto& a = copy->GetCamData()->GetLoopFeatureList()->at(i);
        const auto& b = source->GetCamData()->GetLoopFeatureList()->at(i);
        // The features are separate objects with equal values. They still point to the same
        // pattern loops, since both placements use the same part and the loops belong to it.
        EXPECT_NE(a, b);
        EXPECT_EQ(a->GetPatternLoop(), b->GetPatternLoop());
        EXPECT_EQ(a->GetLoopTool()->GetToolWidth(), b->GetLoopTool()->GetToolWidth());
        EXPECT_EQ(a->GetLoopStartCutData()->GetLoopCutSide(), b->GetLoopStartCutData()->GetLoopCutSide());
    }
    EXPECT_EQ(copy->GetRowCount(), 2);
    EXPECT_EQ(copy->GetColCount(), 3);
}

// First the order of instances built from a list, then the check for disabled tools, which has no
// bearing on the first half.
TEST_F(PlacementCopies, InstancesOfAListAndDisabledTools)
{
    const PartPlacementPtr grid = m_sheet.PlaceGrid(SheetPart::S, Point2D(0, 0), 2, 3, 12, 12);
    const PartPlacementPtr single = m_sheet.Place(SheetPart::R, Point2D(100, 100));
    const PartInstanceListPtr instances = PartPmtManager::BuildPartInsts(m_sheet.Placements());
    // Six copies of the 2x3 grid and one for the single placement.
    ASSERT_EQ(instances->size(), 7u);
    EXPECT_EQ(instances->at(0)->GetRow(), 0);
    EXPECT_EQ(instances->at(0)->GetColumn(), 0);
    // Instances run along the columns first: index = row * 3 + column, so index 1 is (0, 1) and
    // index 3 is (1, 0). The repeat data of a grid runs the other way, rows first, so an index
    // into one list does not fit the other.
    EXPECT_EQ(instances->at(1)->GetRow(), 0);
    EXPECT_EQ(instances->at(1)->GetColumn(), 1);
    EXPECT_EQ(instances->at(3)->GetRow(), 1);
    EXPECT_EQ(instances->at(6)->GetPartPlacement(), single);

    // Cloned so that disabling the tools below touches only this placement's own set.
    const PartPlacementPtr p = PartPmtManager::ClonePartPmt(m_sheet.Make(SheetPart::P, Point2D(0, 0)).get());
    PartInstance instance(p);
    const auto& features = *p->GetCamData()->GetLoopFeatureList();
    ASSERT_EQ(features.size(), 3u);
    EXPECT_FALSE(PartPmtManager::AllLoopToolsDisabled(&instance));
    // The first and last tools go first and the middle one stays on, so a check that looked at
    // only one end of the list would fail here.
    features[0]->GetLoopTool()->SetIsToolDiabled(true);
    features[2]->GetLoopTool()->SetIsToolDiabled(true);
    EXPECT_FALSE(PartPmtManager::AllLoopToolsDisabled(&instance)) << "one tool still cuts";
    features[1]->GetLoopTool()->SetIsToolDiabled(true);
    EXPECT_TRUE(PartPmtManager::AllLoopToolsDisabled(&instance));
    // The instance was built before the set is replaced, so the answer shows that the set is
    // looked up through the placement at each call. With no features, no tool is enabled and the
    // answer is true.
    p->SetCamData(boost::make_shared<PartCamData>());
    EXPECT_TRUE(PartPmtManager::AllLoopToolsDisabled(&instance)) << "no feature at all";
}

// Copies a list while replacing parts by ID. One placement's part is in the map and the other's is
// left out, to show both paths in one call.
TEST_F(PlacementCopies, ListCopiesAreBoundToTheMappedParts)
{
    const PartPlacementPtr r = m_sheet.Place(SheetPart::R, Point2D(0, 0));
    const PartPlacementPtr s = m_sheet.Place(SheetPart::S, Point2D(200, 0));
    const PartPtr newR = PartBuilder::ClonePart(r->GetPart().get());
    // The replacement takes the ID of the part it stands in for. The two can then no longer be
    // told apart by ID, so the checks below compare pointers.
    newR->SetID(r->GetPart()->GetID());
    const PartPlacementListPtr copy =
        PartPmtManager::ClonePartPmtList(m_sheet.Placements().get(), {{r->GetPart()->GetID(), newR}});
    ASSERT_EQ(copy->size(), 2u);
    EXPECT_EQ(copy->at(0)->GetPart(), newR);
    // A feature refers to a loop of a part. If only the placement's part were exchanged, its
    // features would still follow the old part's geometry.
    EXPECT_EQ(copy->at(0)->GetCamData()->GetLoopFeatureList()->front()->GetPatternLoop(),
              newR->GetCadData()->GetPatternLoopList()->front())
        << "the features are bound to the new part's loops";
    // Exactly one message: the mapped placement causes none. The check is fatal because the next
    // line reads the last message.
    ASSERT_EQ(m_sink->Messages().size(), 1u);
    EXPECT_NE(m_sink->LastText().find(PartPmtManager::kWarnPartNotInMap), std::string::npos);
    EXPECT_EQ(copy->at(1)->GetPart(), s->GetPart()) << "the unmapped placement keeps its part";
    // Even on the fallback path the set is cloned, so later edits of the copy do not reach the
    // source.
    EXPECT_NE(copy->at(1)->GetCamData(), s->GetCamData()) << "but not the source's feature objects";
    EXPECT_NE(copy->at(1)->GetCamData()->GetLoopFeatureList()->front(), s->GetCamData()->GetLoopFeatureList()->front());
}

namespace {

// Adds a part store to the sheet, because the offset copies load their parts from files. Each test
// starts with R and Open saved.
class OffsetCopies : public PartStoreTest {
protected:
    void SetUp() override
    {
        PartStoreTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this test,
        // the code below would go on to save parts into a store that was not set up.
        if (HasFatalFailure())
            return;
        m_sink->SetEchoToStderr(false);
        // S is left out, and the test for a missing file depends on that.
        for (SheetPart kind : {SheetPart::R, SheetPart::Open})
            ASSERT_TRUE(PartManager::SaveNewPart(m_sheet.GetPart(kind), Folder(), 0));
    }

    static double Width(const PartPlacement& p) { return p.GetRectBox().GetWidth(); }

    SheetFixture m_sheet;
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scoped{m_sink};
    // The output lists are created here and filled by the call, which also has to empty them when
    // it fails.
    PartPlacementListPtr m_out = boost::make_shared<PartPlacementList>();
    PartInstanceListPtr m_outInstances = boost::make_shared<PartInstanceList>();
};

} // namespace

// The five placements differ in what decides the offset: a and b are equal, c has a wider tool, d
// cuts on the contour and the last one has an open loop.
TEST_F(OffsetCopies, EqualSetsShareOnePartAndOtherWidthsGetTheirOwn)
{
    const PartPlacementPtr a = m_sheet.Place(SheetPart::R, Point2D(0, 0));
    const PartPlacementPtr b = m_sheet.Place(SheetPart::R, Point2D(0, 100));
    // Cloned before the edit; otherwise the new width would also reach a and b, and no difference
    // would be left to test.
    const PartPlacementPtr c = PartPmtManager::ClonePartPmt(m_sheet.Make(SheetPart::R, Point2D(0, 200)).get());
    c->GetCamData()->GetLoopFeatureList()->front()->GetLoopTool()->SetToolWidth(0.3);
    m_sheet.Placements()->push_back(c);
    const PartPlacementPtr d = PartPmtManager::ClonePartPmt(m_sheet.Make(SheetPart::R, Point2D(0, 300)).get());
    FirstStartCut(*d)->SetLoopCutSide(LOOP_CUT_SIDE_ON);
    m_sheet.Placements()->push_back(d);
    const PartPlacementPtr open = m_sheet.Place(SheetPart::Open, Point2D(300, 0));
    // Taken after all five placements are on the sheet, so that each has its instance.
    const PartInstanceListPtr instances = m_sheet.Instances();
    // The width and the feature are kept from before the call, for the check at the end that the
    // source was not changed.
    const double before = Width(*a);
    const auto sourceFeature = a->GetCamData()->GetLoopFeatureList()->front();

    ASSERT_TRUE(PartPmtManager::OffsetPartPmts(m_sheet.Placements().get(), instances.get(), m_out, m_outInstances));
    ASSERT_EQ(m_out->size(), 5u);
    for (size_t i = 0; i < m_out->size(); ++i) {
        // The copies keep the IDs and the order of their sources, although their parts and sets
        // are new objects.
        EXPECT_EQ(m_out->at(i)->GetID(), m_sheet.Placements()->at(i)->GetID());
        EXPECT_NE(m_out->at(i)->GetPart(), m_sheet.Placements()->at(i)->GetPart()) << "a part from its file";
        EXPECT_NE(m_out->at(i)->GetCamData(), m_sheet.Placements()->at(i)->GetCamData());
    }
    EXPECT_EQ(m_out->at(0)->GetPart(), m_out->at(1)->GetPart()) << "equal sets share one part";
    EXPECT_NE(m_out->at(2)->GetPart(), m_out->at(0)->GetPart()) << "another kerf, another part";
    // The box grows by the tool width, half of it on each side: 2 * 0.1 = 0.2 here, and 2 * 0.15 =
    // 0.3 for the tool of width 0.3.
    EXPECT_NEAR(Width(*m_out->at(0)) - before, 0.2, 1e-6) << "0.1 on either side";
    EXPECT_NEAR(Width(*m_out->at(1)) - before, 0.2, 1e-6);
    EXPECT_NEAR(Width(*m_out->at(2)) - before, 0.3, 1e-6) << "0.15 on either side";
    EXPECT_NEAR(Width(*m_out->at(3)), before, 1e-9) << "cut on the contour";
    EXPECT_NEAR(Width(*m_out->at(4)), Width(*open), 1e-9) << "open loops keep their geometry";

    ASSERT_EQ(m_outInstances->size(), instances->size());
    for (size_t i = 0; i < instances->size(); ++i) {
        EXPECT_EQ(m_outInstances->at(i)->GetID(), instances->at(i)->GetID());
        // An instance copy keeps its ID but refers to the new placement. Since each placement has
        // one copy here, instance i belongs to placement i.
        EXPECT_EQ(m_outInstances->at(i)->GetPartPlacement(), m_out->at(i));
    }
    // The sheet itself is untouched.
    EXPECT_EQ(Width(*a), before);
    EXPECT_EQ(a->GetCamData()->GetLoopFeatureList()->front(), sourceFeature);
    EXPECT_EQ(sourceFeature->GetPatternLoop(), a->GetPart()->GetCadData()->GetPatternLoopList()->front());
}

// One part that cannot be loaded makes the whole call fail, even though R has its file.
TEST_F(OffsetCopies, AMissingPartFileGivesNoCopies)
{
    m_sheet.Place(SheetPart::R, Point2D(0, 0));
    m_sheet.Place(SheetPart::S, Point2D(200, 0)); // never saved
    // A leftover entry, so that the empty list below proves that the call clears its output and
    // did not merely add nothing.
    m_out->push_back(m_sheet.Make(SheetPart::R, Point2D(0, 0)));
    EXPECT_FALSE(PartPmtManager::OffsetPartPmts(m_sheet.Placements().get(), m_sheet.Instances().get(), m_out,
                                                m_outInstances));
    EXPECT_TRUE(m_out->empty());
    EXPECT_TRUE(m_outInstances->empty());
    bool named = false;
    LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
    // The message must name the missing part by its file name. Only the name is searched for, so
    // the folder may be written in any form.
    for (LogMessagePtr const& m : *log)
        named = named || m->GetMsgContent().find(QvFileHelper::GetPartDBPath(m_sheet.GetPart(SheetPart::S)->GetID())
                                                     .filename()
                                                     .string()) != std::string::npos;
    EXPECT_TRUE(named);
}
