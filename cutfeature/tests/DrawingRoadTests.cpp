// The whole road of a drawing into stored cut features: a plate with holes, slots and a row
// of holes read from its DXF file, built into a part, given its features from the seeded
// configuration of a private installation, its leads checked, saved into a part file and
// loaded back.
#include "basedata/DataBaseMgr.h"
#include "basedata/HeadlessProgressSink.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/testing/FakeTranslator.h"
#include "cutfeature/IntfCheckTask.h"
#include "cutfeature/PatternLoopCutFeatureLoader.h"
#include "cutfeature/PatternLoopCutFeatureManager.h"
#include "cutfeature/PatternLoopCutFeatureWriter.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/tests/support/DescribeFeature.h"
#include "dbwrapper/DBTransaction.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ParamConfigLoader.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "options/QVOptionInfo.h"
#include "testsupport/TempInstallation.h"
#include "testsupport/TestPaths.h"
#include "utility/HeadlessMessageSink.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;
using namespace std::chrono_literals;

namespace {

// Runs the drawing-to-storage test against a temporary installation. The constructor points the
// global product path at it, and the destructor undoes that in reverse: the part connection is
// closed, the shared database manager released, then the path cleared. Members are destroyed only
// after that body, so the temporary installation outlives the databases opened under it.
class DrawingRoad : public ::testing::Test {
protected:
    DrawingRoad() : m_scoped(m_messages)
    {
        m_messages->SetEchoToStderr(false);
        QvFolderHelper::SetProductPath(m_install.Root());
    }
    ~DrawingRoad() override
    {
        // Null when the test stopped at an earlier ASSERT, before it connected to a part database.
        if (m_part)
            m_part->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    static constexpr int64_t kPartId = 4715;
    static constexpr int64_t kCamData = 901;
    TempInstallation m_install;
    FakeTranslator m_translator;
    // Must stay declared above m_scoped: members are initialised in declaration order, and
    // m_scoped is constructed from this pointer.
    std::shared_ptr<HeadlessMessageSink> m_messages = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scoped;
    boost::shared_ptr<DBConnect> m_part;
};

} // namespace

TEST_F(DrawingRoad, APlateFromItsDrawingKeepsEveryLoopsToolStartCutAndLeadsInStorage)
{
    DxfReadError error;
    DxfDataPtr const drawing = DxfDwgConvertor::ExtractPatList(FixturePath("dxf/plate-array.dxf").string(),
                                                               DxfDwgConvertor::KindDxf, error);
    ASSERT_TRUE(drawing) << error.Message();
    boost::shared_ptr<PartCadData> part;
    {
        // The block limits the option object's life to the build call.
        ScopedOptionInfo options(boost::make_shared<QVOptionInfo>());
        part = PatternLoopBuilder::BuildPartCadData(drawing->GetPatterns(), drawing->GetPolylines(), 1, 1);
    }
    PatternLoopListPtr const loops = part->GetPatternLoopList();
    std::vector<int> kinds;
    for (IPatternLoopPtr const& loop : *loops)
        kinds.push_back(loop->GetLoopType());
    // The boundary, six holes and slots, and the row as one array loop.
    ASSERT_EQ(loops->size(), 8u);
    // The total is 1 boundary + 6 holes and slots + 1 array = 8. Exactly one LOOP_ARRAY shows that
    // the row was recognised as an array and not split into single holes.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), LOOP_ARRAY), 1);

    // An empty result counts as success here. The library connection is fetched from the same
    // manager afterwards.
    ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
    boost::shared_ptr<DBConnect> const library = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    // Two steps: the default configuration is loaded first to learn its ID, then the configuration
    // is loaded by that ID.
    ParamConfigPtr const config =
        ParamConfigLoader::LoadParamConfig(library, ParamConfigLoader::LoadDflParamConfig(library)->GetParamConfigID());
    ASSERT_TRUE(config);
    // The seeded configuration cuts without leads; line leads give the check something to do.
    auto const leads = boost::dynamic_pointer_cast<LeadAssignmentRule>(config->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    ASSERT_TRUE(leads);
    // The four objects are edited through the rule's own pointers, so the change is in memory and
    // must come before AssignFeatures reads the configuration. The LEAD_LINE expectation further
    // down confirms that the edit reached the features.
    for (LeadInOutDataPtr const& lead : {leads->GetInnerLeadInData(), leads->GetInnerLeadOutData(),
                                         leads->GetOuterLeadInData(), leads->GetOuterLeadOutData()}) {
        lead->SetType(LEAD_LINE);
        lead->SetLength(2);
        lead->SetAngle(90);
    }

    auto const features = boost::make_shared<PatternLoopCutFeatureList>();
    PatternLoopCutFeatureManager::AssignFeatures(loops.get(), features, config.get(), 1, Matrix2D());
    // One feature per loop, in loop order. This is an ASSERT because the comparison below indexes
    // both lists with the same i.
    ASSERT_EQ(features->size(), loops->size());

    IntfCheckTaskPtr const check(new IntfCheckTask(features));
    // The empty sleeper replaces real waiting, so the check does not spend test time asleep.
    check->SetSleeper([](std::chrono::milliseconds) {});
    HeadlessProgressSink sink(check->GetProgressData());
    ASSERT_EQ(sink.RunTask(check, 10s), 0);
    // Results are applied only after the task has returned 0, and before the features are
    // described, so the stored state is the one after the check.
    ASSERT_TRUE(check->ApplyResults());
    EXPECT_TRUE(check->GetUnresolvedLoopIDs().empty());

    // Text descriptions taken before saving; before[i] belongs to feature i and is compared with
    // loaded feature i at the end.
    std::vector<std::string> before;
    for (size_t i = 0; i < features->size(); ++i) {
        PatternLoopCutFeature const& f = *features->at(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(f.GetPatternLoop(), loops->at(i));
        EXPECT_FALSE(f.GetLoopTool()->GetToolName().empty());
        // The pointers are asserted before the lines below dereference them.
        ASSERT_TRUE(f.GetLoopStartCutData() && f.GetLoopStartCutData()->GetLoopStartCutPt());
        EXPECT_EQ(PatternLoopStartCutDataProcessor::IsAvailable(f.GetLoopStartCutData()), 1);
        ASSERT_TRUE(f.GetLoopStartCutData()->GetLeadIn() && f.GetLoopStartCutData()->GetLeadOut());
        EXPECT_EQ(f.GetLoopStartCutData()->GetLeadIn()->GetLeadInOutType(), LEAD_LINE);
        before.push_back(DescribeFeature(f));
    }

    ASSERT_TRUE(QvFileHelper::CreateEmptyPrtDB(kPartId));
    m_part = DataBaseMgr::ConnectPartDB(kPartId);
    ASSERT_TRUE(m_part);
    {
        // If saving fails, the ASSERT returns from the test before Commit is reached.
        DBTransaction transaction(m_part);
        ASSERT_TRUE(PatternLoopCutFeatureWriter::SaveLoopFeature(m_part, kCamData, features));
        transaction.Commit();
    }
    // Loading uses the same kCamData key as saving and receives the original loops.
    PatternLoopCutFeatureListPtr const loaded = PatternLoopCutFeatureLoader::LoadLoopFeatures(m_part, kCamData, loops);
    ASSERT_EQ(loaded->size(), features->size());
    for (size_t i = 0; i < loaded->size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(loaded->at(i)->GetLoopTool() && loaded->at(i)->GetLoopStartCutData());
        // Equality is by description, so a property that DescribeFeature leaves out is not
        // compared here.
        EXPECT_EQ(DescribeFeature(*loaded->at(i)), before[i]);
    }
    // An array and its control pattern hold each other; the part's owner breaks that.
    for (IPatternPtr const& p : *part->GetPatternList())
        p->SetPatRelationList(PatternRelationListPtr());
}
