#pragma once
// What the window tests of the part dialogs share: the part store's installation under a
// display, the resource module, the boxes of DebugWarner captured, an expert library item
// "Laser 3015" of a visible machine with a configuration "Fast", and stored parts with CAM
// data sets of chosen configurations.
#include "part/tests/PartStoreFixture.h"

#include "basedata/ui/tests/DataUiSupport.h"
#include "dbwrapper/SqlText.h"
#include "machinelib/MacItemLoader.h"
#include "part/PartBuilder.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/DebugWarner.h"
#include "utility/ResourceModule.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace Quorvant::Testing {

class PartDialogTest : public PartStoreTest {
protected:
    static constexpr int64_t kLaserItem = 930001;
    static constexpr int64_t kFastConfig = 930011;

    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load(BinDir().string())) << ResourceModule::LastError();
    }

    void SetUp() override
    {
        PartStoreTest::SetUp();
        if (HasFatalFailure())
            return;
        IntegerListPtr const visible = MacItemLoader::GetVisibleMacList(Mac());
        ASSERT_TRUE(visible && visible->size() > 0);
        m_visibleMac = visible->at(0);
        AddItem(kLaserItem, m_visibleMac, "Laser 3015");
        AddConfig(kFastConfig, kLaserItem, "Fast");
    }

    static boost::shared_ptr<DBConnect> Mac() { return DataBaseMgr::GetInstance()->GetMacLibDBConnect(); }
    void Exec(std::string const& sql) const { ExpLib()->ExecuteModify(sql, 0); }
    void AddItem(int64_t id, int64_t macID, std::string const& name) const
    {
        Exec("insert into expLib_expLibItem values (" + SqlText::Id(id) + ", " + SqlText::Id(macID) + ", " +
             SqlText::Text(name) + ", '', 100, 200);");
    }
    void AddConfig(int64_t id, int64_t itemID, std::string const& name) const
    {
        Exec("insert into expLib_paramConfig values (" + SqlText::Id(id) + ", " + SqlText::Id(itemID) + ", " +
             SqlText::Text(name) + ");");
    }
    void DropDefaultConfig() const { Exec("delete from expLib_dflParamConfig;"); }
    DefaultParamConfigPtr Default() const { return ParamConfigLoader::LoadDflParamConfig(ExpLib()); }
    // What the dialogs show for a configuration: its name and its item's in brackets.
    std::string TextOf(int64_t configID) const
    {
        return ParamConfigLoader::GetConfigName(ExpLib(), configID) + "(" +
               ParamConfigLoader::GetExpLibItemName(ExpLib(), configID) + ")";
    }

    // A stored rectangle part with one CAM data set per configuration, in that order.
    PartPtr StorePart(std::initializer_list<int64_t> configs)
    {
        PartPtr const part = PartBuilder::BuildRectPart("plate", 100, 50, *configs.begin());
        for (auto it = configs.begin() + 1; it != configs.end(); ++it)
            part->GetCamDataList()->push_back(PartBuilder::BuildPartCamData(part->GetCadData(), *it, 0));
        EXPECT_TRUE(PartManager::SaveNewPart(part, Folder(), 0));
        return part;
    }

    // How often DebugWarner showed the code.
    int Warned(std::string const& code) const
    {
        std::vector<std::string> const texts = m_warnings.Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), DebugWarner::Text(code)));
    }

    ApplicationCore m_core;
    ScopedApplicationCore m_coreScope{&m_core};
    WarningCapture m_warnings;
    int64_t m_visibleMac = -1;
};

} // namespace Quorvant::Testing
