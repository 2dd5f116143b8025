#pragma once
// Test-only: the part store's installation (shared databases open, the test configuration
// under the seeded default expert library item, whose machine is the seeded one) with a
// 1000 x 500 sheet size stored in the material library, and sheets built on it.
#include "part/tests/PartStoreFixture.h"

#include "dxfdwg/DxfDwgConvertor.h"
#include "expertlib/CollisionAvoidParam.h"
#include "expertlib/ComCutParam.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/CornerAssignmentRule.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/RangeCornerInfo.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibWriter.h"
#include "materiallib/RectMaterial.h"
#include "part/PartBuilder.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "sheet/Sheet.h"
#include "testsupport/TempDir.h"
#include "utility/HeadlessMessageSink.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Quorvant::Testing {

class SheetTestInstallation : public PartStoreTest {
protected:
    void SetUp() override
    {
        PartStoreTest::SetUp();
        if (HasFatalFailure())
            return;
        m_sink->SetEchoToStderr(false);
        const IMaterialSizePtr dfl = MatLibLoader::LoadMatSize(MatLib(), MatLibLoader::GetDflMatSize(MatLib()));
        ASSERT_TRUE(dfl) << "the seeded default size";
        m_size = boost::make_shared<RectMaterial>();
        m_size->SetParentID(dfl->GetParentID());
        m_size->SetName("1000x500");
        m_size->SetWidth(SheetFixture::SheetWidth);
        m_size->SetHeight(SheetFixture::SheetHeight);
        ASSERT_TRUE(MatLibWriter::SaveMatSize(MatLib(), m_size, 1, 1));
    }

public:
    static boost::shared_ptr<DBConnect> MatLib() { return DataBaseMgr::GetInstance()->GetMatLibDBConnect(); }
    int64_t SizeID() const { return m_size->GetID(); }

    // A sheet on the stored size under the test configuration, with the fixture's placements
    // and their instances.
    SheetPtr MakeSheet(const SheetFixture& layout) const
    {
        auto sheet = boost::make_shared<Sheet>();
        sheet->SetMatSizeID(SizeID());
        sheet->SetParamConfigID(ConfigID());
        sheet->SetPartPmts(layout.Placements());
        sheet->SetPartInsts(layout.Instances(1));
        return sheet;
    }

    // The part of a drawing given as DXF text, with its loops' features under the test
    // configuration, not stored; empty (with a failure) when the text cannot be read.
    PartPtr PartOfDxf(const std::string& name, const std::string& dxf) const
    {
        TempDir dir;
        const std::string path = (dir.Path() / (name + ".dxf")).string();
        std::ofstream(path) << dxf;
        DxfReadError error;
        DxfDataPtr const data = DxfDwgConvertor::ExtractPatList(path, DxfDwgConvertor::KindDxf, error);
        EXPECT_TRUE(data) << error.Message();
        return data ? PartBuilder::BuildPart(name, PartBuilder::BuildExtGeometry(name, data->GetPatterns(), data->GetPolylines()),
                                             ConfigID(), 0)
                    : PartPtr();
    }

    // Stores the sequencing rule (of the test configuration) with the kerf mode, rapid-move
    // avoidance (2 mm clear) and common-line cutting as asked.
    void SaveSequenceRule(const CutSequenceGenerationRulePtr& rule, bool software, bool avoid, bool comCut) const
    {
        rule->IsSoftwareOffset(software ? 1 : 0);
        auto const avoidance = boost::make_shared<CollisionAvoidParam>();
        avoidance->SetIsGenerateAvoidPath(avoid ? 1 : 0);
        avoidance->SetAvoidDis(2);
        avoidance->SetAvoidRatio(1);
        rule->SetCollisionAvoidParam(avoidance);
        rule->IsUseComCut(comCut ? 1 : 0);
        rule->SetComCutParam(boost::make_shared<ComCutParam>());
        EXPECT_TRUE(ConfigItemWriter::SaveSeqConfigItem(ExpLib(), rule, 1));
    }

    // Crosses of the size on the corners of the material (an angle of the scrap side above 180
    // degrees), where a shop sets them, in the test configuration's corner rule; before SetUp
    // stores the configuration.
    void SetCrossCorners(double size) const
    {
        for (const ParamConfigItemPtr& item : *Config())
            if (auto const corners = boost::dynamic_pointer_cast<CornerAssignmentRule>(item)) {
                std::vector<RangeCornerInfoPtr> settings;
                for (tagCornerRangeType range : {CORNER_RANGE_180_270, CORNER_RANGE_270, CORNER_RANGE_270_360})
                    settings.push_back(boost::make_shared<RangeCornerInfo>(range, CORNER_CROSS, size));
                corners->SetRangeCornerInfoList(settings);
            }
    }

protected:
    boost::shared_ptr<RectMaterial> m_size;
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scopedSink{m_sink};
};

} // namespace Quorvant::Testing
