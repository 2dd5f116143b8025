// The sheet's changes against the libraries, on real sheet files and the seeded material
// library: a new size with the stock counts, a new configuration with the CAM data sets,
// faults in either database, deleting a part with its sequences, completing the cutting
// features of the loops, and the report's pages by template page type.
#include "sheet/SheetLoader.h"
#include "sheet/SheetManager.h"
#include "sheet/SheetProcessor.h"
#include "sheet/tests/SheetTestInstallation.h"

#include "cutsequence/tests/support/SequenceSheet.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "reportprinter/tests/RptTestSupport.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/LabelTplEntity.h"
#include "sheet/PartLabelPageBuilder.h"
#include "testsupport/FailingConnect.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// A connection whose commit fails: the sheet's file refusing the end of a change.
class RefusingCommit : public FailingConnect {
public:
    using FailingConnect::FailingConnect;
    // Only the commit is replaced, so a change gets through its statements and fails at the very
    // last step, with its work still to be undone.
    void CommitTransaction() override { throw DBException(5, "SQLITE_BUSY", "database is locked"); }
};

// Every flag of the sheet's lists cleared, as if the sheet came from its file (its parts'
// flags are left).
void SettleLists(Sheet& sheet)
{
    sheet.GetPartPmts()->SetModified(0);
    sheet.GetPartInsts()->SetModified(0);
    sheet.GetCutSeqs()->SetModified(0);
    // The sequences are cleared along with their list, so a flag found later was set after this
    // call and not left over from building the sheet.
    for (const ICutSequencePtr& seq : *sheet.GetCutSeqs())
        seq->SetModified(0);
    sheet.SetModified(0);
}

// Each test starts with a stored sheet of two R copies and one P, a second size of the same
// material and a second configuration. The order of placing matters: the tests take index 0 or 1
// for an R and index 2 for the P.
class SheetChanges : public SheetTestInstallation {
protected:
    void SetUp() override
    {
        SheetTestInstallation::SetUp();
        // A fatal assertion in the base only leaves the base's SetUp. Without this check the rest
        // would run on an installation that is only half there.
        if (HasFatalFailure())
            return;
        for (SheetPart kind : {SheetPart::R, SheetPart::P})
            ASSERT_TRUE(PartManager::SaveNewPart(m_layout.GetPart(kind), Folder(), 0));
        m_layout.Place(SheetPart::R, Point2D(10, 10));
        m_layout.Place(SheetPart::R, Point2D(150, 10));
        m_layout.Place(SheetPart::P, Point2D(400, 200));
        m_sheet = MakeSheet(m_layout);
        m_sheet->SetName("changes");
        // A count other than one lets the size test tell one sheet of stock from the whole sheet
        // count: moving five would leave 3 of the other size's 8 instead of 7.
        m_sheet->SetSheetCount(5);
        ASSERT_TRUE(SheetManager::SaveNewSheet2SheetDbFile(m_sheet));

        m_other = boost::make_shared<RectMaterial>();
        m_other->SetParentID(m_size->GetParentID());
        m_other->SetName("2000x1000");
        m_other->SetWidth(2000);
        m_other->SetHeight(1000);
        // Total and available start equal, so one sheet taken shows as 7 and a complete return as
        // 8.
        m_other->SetTotalNum(8);
        m_other->SetAvailableNum(8);
        ASSERT_TRUE(MatLibWriter::SaveMatSize(MatLib(), m_other, 1, 1));

        // A configuration whose holes are cut on the contour, with a sequencing rule.
        m_ruled = CutRules::Config(true);
        m_ruled->push_back(boost::make_shared<CutSequenceGenerationRule>());
        m_ruled->SetParentID(Config()->GetParentID());
        // This runs after the rule was added, so the rule too gets the id of the configuration
        // that holds it.
        for (const ParamConfigItemPtr& item : *m_ruled)
            item->SetParentID(m_ruled->GetID());
        ASSERT_TRUE(ParamConfigWriter::SaveParamConfig(ExpLib(), m_ruled, 1));
    }

    // Reads the count from the library by id, so it shows what was stored and not what an object
    // in memory holds. A missing size gives -999 instead of a null dereference.
    static int Available(int64_t sizeID)
    {
        const IMaterialSizePtr size = MatLibLoader::LoadMatSize(MatLib(), sizeID);
        return size ? size->GetAvailableNum() : -999;
    }
    // Loads a fresh object from the sheet's file, to be compared with m_sheet, which the change
    // has edited in memory.
    SheetPtr Stored() const { return SheetLoader::LoadSheetFromDb(m_sheet->GetID(), SHEETLOAD_BASIC); }
    // The caller closes the connection when done with it.
    boost::shared_ptr<DBConnect> SheetFile() const { return DataBaseMgr::ConnectSheetDB(m_sheet->GetID()); }
    // CAM data rows of the file that hold another configuration than the id.
    int64_t CamRowsNotOn(int64_t configID) const
    {
        const boost::shared_ptr<DBConnect> conn = SheetFile();
        const int64_t n = Count(conn, "select count(*) from qvPart_partCamData where paramConfigID <> "
                                          + std::to_string(configID) + ";");
        conn->CloseConnection();
        return n;
    }

    SheetFixture m_layout;
    // Some tests replace this with a sheet of their own layout that they never save; Stored and
    // SheetFile go by its id, so they suit only the sheet that SetUp saved.
    SheetPtr m_sheet;
    boost::shared_ptr<RectMaterial> m_other;
    ParamConfigPtr m_ruled;
};

// ---- the material size

TEST_F(SheetChanges, ANewSizeMovesOneSheetOfStockAndIsStoredWithTheCache)
{
    const int before = Available(SizeID());
    ASSERT_TRUE(SheetProcessor::ChangeMatSize(m_sheet, m_other));
    EXPECT_EQ(Available(SizeID()), before + 1) << "one sheet back, whatever the sheet count";
    EXPECT_EQ(Available(m_other->GetID()), 7);
    EXPECT_EQ(m_other->GetAvailableNum(), 7) << "the object given follows the library";
    EXPECT_EQ(m_sheet->GetMatSizeID(), m_other->GetID());
    EXPECT_FALSE(m_sheet->IsModified()) << "the change is stored already";
    const SheetPtr stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetMatSizeID(), m_other->GetID());
    EXPECT_EQ(stored->GetName(), "changes");
    EXPECT_EQ(stored->GetSheetCount(), 5u);
    // The border has to be rebuilt from the new size: its box is 2000 by 1000 now, and 1000 wide
    // again once the first size is back.
    const SheetCache::LinesPtr& border = m_sheet->GetSheetCache()->GetBorderLines();
    ASSERT_TRUE(border);
    const Rect2D box = border->GetRectBox();
    EXPECT_DOUBLE_EQ(box.GetWidth(), 2000);
    EXPECT_DOUBLE_EQ(box.GetHeight(), 1000);

    // Back to the first size, and then onto the size it has: no count drifts.
    ASSERT_TRUE(SheetProcessor::ChangeMatSize(m_sheet, MatLibLoader::LoadMatSize(MatLib(), SizeID())));
    // Old and new size are the same here. Taking one for the new size without giving one back for
    // the old would leave before - 1.
    ASSERT_TRUE(SheetProcessor::ChangeMatSize(m_sheet, MatLibLoader::LoadMatSize(MatLib(), SizeID())));
    EXPECT_EQ(Available(SizeID()), before);
    EXPECT_EQ(Available(m_other->GetID()), 8);
    EXPECT_EQ(Stored()->GetMatSizeID(), SizeID());
    EXPECT_DOUBLE_EQ(m_sheet->GetSheetCache()->GetBorderLines()->GetRectBox().GetWidth(), 1000);
}

TEST_F(SheetChanges, ADeletedCurrentSizeLowersOnlyTheNewOne)
{
    // The sheet still names the size that is now gone. There is no count to give a sheet back to,
    // and that must not stop the change: the other size still goes from 8 to 7.
    ASSERT_TRUE(MatLibWriter::DeleteMatSize(MatLib(), SizeID(), 1));
    ASSERT_TRUE(SheetProcessor::ChangeMatSize(m_sheet, m_other));
    EXPECT_EQ(Available(m_other->GetID()), 7);
    EXPECT_EQ(Stored()->GetMatSizeID(), m_other->GetID());
}

// The cases run one after another on the same sheet and library, so each relies on the one before
// having left everything in place.
TEST_F(SheetChanges, AFailedSizeChangeLeavesBothDatabasesAndTheSheetAsTheyWere)
{
    const int before = Available(SizeID());
    struct Case {
        const char* what;
        int sheetFault; // statement of the sheet's file that fails, 0 for none, -1 its commit
        int libraryFault; // statement of the material library that fails, 0 for none
        bool storedSize; // the new size is in the library
    };
    // The statement numbers fix the order of the writes: the sheet's row is the first statement on
    // its file, and in the library the old size's count comes before the new one's. A change of
    // that order needs new numbers here.
    for (const Case& c : {Case{"the sheet's row", 1, 0, true}, Case{"the old size's count", 0, 1, true},
                          Case{"the new size's count", 0, 2, true}, Case{"a size not in the library", 0, 0, false},
                          Case{"the sheet file's commit, after the library's", -1, 0, true}}) {
        SCOPED_TRACE(c.what);
        // The size that is not stored is a copy, so giving it an unknown id leaves m_other as it
        // was for the checks below.
        const IMaterialSizePtr target =
            c.storedSize ? IMaterialSizePtr(m_other) : boost::make_shared<RectMaterial>(*m_other);
        if (!c.storedSize)
            target->SetID(987654321);
        // The plain connection is kept beside the wrapped one, so that it can be closed whichever
        // fault was put around it.
        const boost::shared_ptr<DBConnect> file = SheetFile();
        boost::shared_ptr<DBConnect> sheetConn = file;
        if (c.sheetFault > 0)
            sheetConn = FailingConnect::AtStatement(file, c.sheetFault);
        if (c.sheetFault < 0)
            sheetConn = boost::make_shared<RefusingCommit>(file);
        const boost::shared_ptr<DBConnect> libConn =
            c.libraryFault ? boost::shared_ptr<DBConnect>(FailingConnect::AtStatement(MatLib(), c.libraryFault))
                           : MatLib();
        // In the last case the library has committed before the sheet's file refuses. A rollback
        // can no longer reach the counts, so they match below only if they are written back
        // afterwards.
        EXPECT_FALSE(SheetProcessor::ChangeMatSize(libConn, sheetConn, m_sheet, target));
        file->CloseConnection();
        EXPECT_EQ(m_sheet->GetMatSizeID(), SizeID());
        EXPECT_EQ(Stored()->GetMatSizeID(), SizeID());
        EXPECT_EQ(Available(SizeID()), before);
        EXPECT_EQ(Available(m_other->GetID()), 8);
        EXPECT_EQ(m_other->GetAvailableNum(), 8);
    }
    EXPECT_FALSE(SheetProcessor::ChangeMatSize(m_sheet, IMaterialSizePtr())) << "no size at all";
}

// ---- the parameter configuration

TEST_F(SheetChanges, ANewConfigurationReachesTheSheetAndEveryCamDataSet)
{
    ASSERT_TRUE(SheetProcessor::ChangeSheetConfig(m_sheet, m_ruled->GetID()));
    EXPECT_EQ(Stored()->GetParamConfigID(), m_ruled->GetID());
    // Both sides are checked: here the rows in the file, then the CAM data objects that the
    // placements hold in memory.
    EXPECT_EQ(CamRowsNotOn(m_ruled->GetID()), 0);
    for (const PartPlacementPtr& p : *m_sheet->GetPartPmts())
        EXPECT_EQ(p->GetCamData()->GetParamConfigID(), m_ruled->GetID());
    EXPECT_FALSE(m_sheet->IsModified());
}

TEST_F(SheetChanges, AFaultInTheSecondCamUpdateRollsBackAndPutsTheIdsBack)
{
    // The ids are noted per placement, because each must get its own earlier id back, whatever the
    // sheet's own configuration is.
    std::vector<int64_t> before;
    for (const PartPlacementPtr& p : *m_sheet->GetPartPmts())
        before.push_back(p->GetCamData()->GetParamConfigID());
    const boost::shared_ptr<DBConnect> file = SheetFile();
    // The sheet's row, the first set, then the second set fails.
    EXPECT_FALSE(SheetProcessor::ChangeSheetConfig(FailingConnect::AtStatement(file, 3), m_sheet, m_ruled->GetID()));
    file->CloseConnection();
    EXPECT_EQ(m_sheet->GetParamConfigID(), ConfigID());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(m_sheet->GetPartPmts()->at(i)->GetCamData()->GetParamConfigID(), before[i]);
    EXPECT_EQ(Stored()->GetParamConfigID(), ConfigID());
    const boost::shared_ptr<DBConnect> again = SheetFile();
    // Counting the rows without the new id and getting all rows of the table means that not even
    // the first set, whose update had succeeded, kept it.
    EXPECT_EQ(CamRowsNotOn(m_ruled->GetID()), Rows(again, "qvPart_partCamData")) << "no set was changed in the file";
    again->CloseConnection();
}

// ---- deleting a part

TEST_F(SheetChanges, DeletingAnAbsentPartChangesNothing)
{
    SettleLists(*m_sheet);
    // Previews are compared by pointer: the same object afterwards means that no new picture was
    // made.
    const ImgDataPtr preview = m_sheet->GetPreviewData();
    SheetProcessor::DeletePartFromSheet(m_sheet, 123456789);
    EXPECT_EQ(m_sheet->GetPreviewData(), preview);
    EXPECT_EQ(m_sheet->GetPartPmts()->size(), 3u);
    EXPECT_FALSE(m_sheet->GetPartPmts()->IsModified());
    EXPECT_FALSE(m_sheet->GetPartInsts()->IsModified());
    EXPECT_FALSE(m_sheet->GetCutSeqs()->IsModified());
}

TEST_F(SheetChanges, DeletingAPartRemovesItsCopiesAndTheSequencesThatNoLongerFit)
{
    struct Case {
        const char* what;
        // The P gets a sequence in both cases, and this instance gets the second one. With 0 that
        // sequence goes with the R, leaving one of two; with 2 both are on the P and stay.
        size_t sequenced; // the instance that gets a sequence: 0 is an R, 2 the P
        bool removed;
    };
    for (const Case& c : {Case{"a sequence on the deleted part", 0, true}, Case{"only sequences that stay", 2, false}}) {
        SCOPED_TRACE(c.what);
        SheetFixture layout;
        layout.Place(SheetPart::R, Point2D(10, 10));
        layout.Place(SheetPart::R, Point2D(150, 10));
        layout.Place(SheetPart::P, Point2D(400, 200));
        // Both R placements share one part, so deleting this single id has to take three
        // placements down to one.
        const int64_t rID = layout.GetPart(SheetPart::R)->GetID();
        m_sheet = MakeSheet(layout);
        m_sheet->SetParamConfigID(m_ruled->GetID());
        const PartInstancePtr p = m_sheet->GetPartInsts()->at(2);
        m_sheet->GetCutSeqs()->push_back(SequenceSheet::SequenceOf(SequenceSheet::LoopOf(p, 0)));
        m_sheet->GetCutSeqs()->push_back(
            SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet->GetPartInsts()->at(c.sequenced), 0)));
        SettleLists(*m_sheet);
        const ImgDataPtr preview = m_sheet->GetPreviewData();

        SheetProcessor::DeletePartFromSheet(m_sheet, rID);
        ASSERT_EQ(m_sheet->GetPartPmts()->size(), 1u);
        EXPECT_EQ(m_sheet->GetPartPmts()->at(0)->GetPart()->GetID(), layout.GetPart(SheetPart::P)->GetID());
        ASSERT_EQ(m_sheet->GetPartInsts()->size(), 1u);
        // The remaining instance is the same object, moved from index 2 to 0, so the sequences
        // that refer to it stay valid.
        EXPECT_EQ(m_sheet->GetPartInsts()->at(0), p);
        EXPECT_NE(m_sheet->GetPreviewData(), preview);
        EXPECT_TRUE(m_sheet->GetPreviewData());
        EXPECT_TRUE(m_sheet->GetPartPmts()->IsModified());
        EXPECT_TRUE(m_sheet->GetPartInsts()->IsModified());
        // The placement and instance lists are flagged in both cases, but the sequence list only
        // when a sequence was really removed.
        EXPECT_EQ(m_sheet->GetCutSeqs()->IsModified() != 0, c.removed);
        EXPECT_EQ(m_sheet->GetCutSeqs()->size(), c.removed ? 1u : 2u);
    }
}

// ---- completing the cutting features

TEST_F(SheetChanges, LoopsWithoutToolOrStartCutAreCompletedAndCompleteOnesLeftAlone)
{
    // The three starting points: an empty feature list, features that have lost only their start
    // cut, and features with nothing missing.
    enum class State { NoFeature, NoStartCut, Complete };
    for (State state : {State::NoFeature, State::NoStartCut, State::Complete}) {
        SCOPED_TRACE(static_cast<int>(state));
        SheetFixture layout;
        const PartPlacementPtr placement = layout.Place(SheetPart::P, Point2D(300, 100), 0.5);
        m_sheet = MakeSheet(layout);
        m_sheet->SetParamConfigID(m_ruled->GetID());
        const PatternLoopCutFeatureListPtr features = placement->GetCamData()->GetLoopFeatureList();
        ASSERT_EQ(features->size(), 3u);
        // The list is emptied, not replaced, so the checks below on this same pointer also show
        // that it is filled in place.
        if (state == State::NoFeature)
            features->clear();
        if (state == State::NoStartCut)
            for (const PatternLoopCutFeaturePtr& f : *features)
                f->SetLoopStartCutData(PatternLoopStartCutPtr());
        // A copy of the pointers, since the list itself may be filled by the call. It is empty in
        // the NoFeature case.
        const std::vector<PatternLoopCutFeaturePtr> before(features->begin(), features->end());
        std::vector<PatternLoopToolPtr> tools;
        std::vector<PatternLoopMicroJointPtr> joints;
        std::vector<PatternLoopCornerPtr> corners;
        for (const PatternLoopCutFeaturePtr& f : before) {
            tools.push_back(f->GetLoopTool());
            joints.push_back(f->GetLoopMicroJoint());
            corners.push_back(f->GetLoopCorner());
        }
        const std::vector<PatternLoopStartCutPtr> startCuts = [&] {
            std::vector<PatternLoopStartCutPtr> out;
            for (const PatternLoopCutFeaturePtr& f : before)
                out.push_back(f->GetLoopStartCutData());
            return out;
        }();
        // Read after the edits above, so that only a flag changed by the call itself would show.
        const int sheetFlag = m_sheet->IsModified();
        const int featuresFlag = features->IsModified();

        // The connection counts what passes through it. No statements shows that the library is
        // only read, and more than zero queries that the rules really come through the connection
        // given.
        const FailingConnect::Ptr trace = FailingConnect::Counting(ExpLib());
        SheetProcessor::CheckLoopCutFeature(trace, m_sheet);
        EXPECT_EQ(trace->Statements(), 0) << "nothing is written";
        EXPECT_GT(trace->Queries(), 0);
        EXPECT_EQ(m_sheet->IsModified(), sheetFlag) << "no flag is set";
        EXPECT_EQ(features->IsModified(), featuresFlag);

        ASSERT_EQ(features->size(), 3u);
        const PatternLoopListPtr loops = placement->GetPart()->GetCadData()->GetPatternLoopList();
        for (size_t i = 0; i < 3; ++i) {
            const PatternLoopCutFeaturePtr& f = features->at(i);
            // Feature i belongs to loop i. Loop 0 is the outline and the other two are holes,
            // which is why the checks below turn on i being 0.
            EXPECT_EQ(f->GetPatternLoop(), loops->at(i));
            ASSERT_TRUE(f->GetLoopTool());
            ASSERT_TRUE(f->GetLoopStartCutData());
            if (state != State::Complete) {
                EXPECT_EQ(f->GetLoopTool()->GetToolName(), i == 0 ? CutRules::AutoTool : CutRules::OnContourTool);
            }
            if (state == State::NoFeature) {
                // Holes are cut on the contour: the start cut runs on the loop.
                EXPECT_EQ(f->GetLoopStartCutData()->GetLoopCutSide() == LOOP_CUT_SIDE_ON, i != 0);
                // This has to come before the comparisons below, because before, joints and
                // corners have no elements in this case.
                continue;
            }
            EXPECT_EQ(f, before[i]);
            // Completing a feature keeps the feature object, its micro joint and its corner; only
            // the tool and the start cut are replaced.
            EXPECT_EQ(f->GetLoopMicroJoint(), joints[i]);
            EXPECT_EQ(f->GetLoopCorner(), corners[i]);
            if (state == State::Complete) {
                EXPECT_EQ(f->GetLoopTool(), tools[i]);
                EXPECT_EQ(f->GetLoopStartCutData(), startCuts[i]);
            } else {
                // The old tool was still there, yet it is replaced as well: a missing start cut
                // renews the pair.
                EXPECT_NE(f->GetLoopTool(), tools[i]) << "a new tool with the new start cut";
                EXPECT_EQ(f->GetLoopStartCutData()->GetLoopCutSide() == LOOP_CUT_SIDE_ON, i != 0);
            }
        }
    }
}

TEST_F(SheetChanges, WithoutTheConfigurationNoFeatureIsTouchedAndTheCodeIsShown)
{
    const PatternLoopCutFeatureListPtr features = m_sheet->GetPartPmts()->at(0)->GetCamData()->GetLoopFeatureList();
    // Emptied so that there would be something to complete if a configuration were found.
    features->clear();
    m_sheet->SetParamConfigID(-5);
    SheetProcessor::CheckLoopCutFeature(m_sheet);
    EXPECT_TRUE(features->empty());
    // One message for the whole sheet, although it has three placements.
    ASSERT_EQ(m_sink->Messages().size(), 1u);
    EXPECT_NE(m_sink->LastText().find(std::to_string(SheetProcessor::NoConfigWarning)), std::string::npos);
}

// ---- the report

TEST_F(SheetChanges, TheReportHasTheSheetPagesThenTheLabelPagesAndNoneForOtherTypes)
{
    // Builds a template page of the given type around a single entity.
    const auto page = [](tagReportTplPageType type, ITplEntityPtr entity) {
        ReportTplPagePtr p = MakeRptTplPage({entity});
        p->SetTplPageType(type);
        return p;
    };
    auto name = MakeTplEntity<FieldTplEntity>(40, 40, 300, 60);
    name->SetBindItemType(BIND_SHEET_NAME);
    LabelTplEntityPtr frame = MakeTplEntity<LabelTplEntity>(40, 40, 240, 140);
    frame->SetColumnCount(1);
    // One column by two rows gives two labels a page, so the sheet's three copies need at least
    // two pages.
    frame->SetRowCount(2);
    const ReportTplPagePtr task = page(TPL_PAGE_TASK, name);
    const ReportTplPagePtr sheetPage = page(TPL_PAGE_SHEET, name);
    const ReportTplPagePtr labels = page(TPL_PAGE_LABEL, frame);
    auto tpl = boost::make_shared<ReportTpl>();
    auto tplPages = boost::make_shared<ReportTplPageList>();
    // The task page stands first, so a report page made from it by mistake would take the front
    // place and raise the count.
    tplPages->insert(tplPages->end(), {task, sheetPage, labels});
    tpl->SetReportTplPageList(tplPages);

    const ReportDataPtr report = SheetProcessor::GenerateSheetRpt(m_sheet, "Task 1", tpl);
    ASSERT_TRUE(report && report->GetReportPageList());
    const ReportPageList& pages = *report->GetReportPageList();
    // The expected number comes from the label builder itself, so this test checks how the pages
    // are put together and not how labels are laid out.
    const size_t labelPages = PartLabelPageBuilder(m_sheet, "Task 1", labels).GenRptPageList()->size();
    ASSERT_GE(labelPages, 2u) << "three copies, two labels a page";
    ASSERT_EQ(pages.size(), 1 + labelPages);
    EXPECT_EQ(pages.front()->GetReportTplPage(), sheetPage);
    for (size_t i = 1; i < pages.size(); ++i)
        EXPECT_EQ(pages[i]->GetReportTplPage(), labels) << i;
    // A template that was never given a page list still yields a report with a page list, only an
    // empty one.
    EXPECT_TRUE(SheetProcessor::GenerateSheetRpt(m_sheet, "", boost::make_shared<ReportTpl>())
                    ->GetReportPageList()->empty());
}

} // namespace
