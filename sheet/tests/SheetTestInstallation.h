#pragma once
// Test-only: the part store's installation (shared databases open, the test configuration
// under the seeded default expert library item, whose machine is the seeded one) with a
// 1000 x 500 sheet size stored in the material library, and sheets built on it.
#include "part/tests/PartStoreFixture.h"

#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibWriter.h"
#include "materiallib/RectMaterial.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "sheet/Sheet.h"
#include "utility/HeadlessMessageSink.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>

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

protected:
    boost::shared_ptr<RectMaterial> m_size;
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scopedSink{m_sink};
};

} // namespace Quorvant::Testing
