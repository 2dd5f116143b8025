/*
 * Opens the databases for each test and stores a known cutting configuration, so that a test can
 * refer to it by ConfigID(). The options are put in scope when the fixture is constructed, before
 * SetUp opens anything. SetUp then hangs the configuration under the library's default item and
 * saves it, and TearDown closes the databases.
 */
#pragma once
// Test-only: a temporary installation with its shared databases open, the options at their
// defaults, and the configuration of CutRules (every feature on every loop) stored in the
// expert library under the seeded default item; the part builder's warnings read back.
#include "basedata/tests/InstallationFixture.h"
#include "cutfeature/tests/support/CutRules.h"
#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ParamConfigWriter.h"
#include "options/QVOptionInfo.h"
#include "part/PartBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quorvant::Testing {

class PartTestInstallation : public InstallationTest {
protected:
    void SetUp() override
    {
        // ADD_FAILURE does not stop the test, so each database that failed to open is reported
        // before the assertion below can end set-up.
        for (DBOpenFailure const& failure : DataBaseMgr::GetInstance()->InitDB())
            ADD_FAILURE() << failure.path << ": " << failure.detail;
        ASSERT_TRUE(ExpLib());
        DefaultParamConfigPtr const dfl = ParamConfigLoader::LoadDflParamConfig(ExpLib());
        ASSERT_NE(dfl->GetExpLibItemID(), -1);
        m_config->SetParentID(dfl->GetExpLibItemID());
        // The links are set before saving: the items point to the configuration's ID, and the
        // configuration to the default item.
        for (ParamConfigItemPtr const& item : *m_config)
            item->SetParentID(m_config->GetID());
        if (!ParamConfigWriter::SaveParamConfig(ExpLib(), m_config, 1)) {
            LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
            for (LogMessagePtr const& m : *log)
                ADD_FAILURE() << m->GetTaskName() << ": " << m->GetMsgContent();
            FAIL() << "the test configuration cannot be stored";
        }
    }
    void TearDown() override { DataBaseMgr::GetInstance()->CloseDB(); }

public:
    boost::shared_ptr<DBConnect> ExpLib() const { return DataBaseMgr::GetInstance()->GetExpLibDBConnect(); }
    int64_t ConfigID() const { return m_config->GetID(); }
    ParamConfigPtr const& Config() const { return m_config; }
    QVOptionInfo& Options() { return *m_options; }

    // The contents of the part builder's warnings, in order.
    static std::vector<std::string> Warnings()
    {
        std::vector<std::string> out;
        // Holding the list in a local keeps it alive through the loop; other tasks' messages are
        // filtered out by name.
        LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
        for (LogMessagePtr const& m : *log) {
            if (m->GetTaskName() == PartBuilder::LogTaskName)
                out.push_back(m->GetMsgContent());
        }
        return out;
    }

    static bool HasJoints(PatternLoopCutFeature const& feature)
    {
        // A missing joint object and an empty joint list both count as no joints.
        return feature.GetLoopMicroJoint() && !feature.GetLoopMicroJoint()->GetMicroJointList()->empty();
    }
    static bool HasCorners(PatternLoopCutFeature const& feature)
    {
        return feature.GetLoopCorner() && !feature.GetLoopCorner()->GetCornerList()->empty();
    }

private:
    QVOptionInfoPtr m_options = boost::make_shared<QVOptionInfo>();
    // Must stay declared after m_options: members are initialised in declaration order, and this
    // one takes the pointer.
    ScopedOptionInfo m_scope{m_options};
    ParamConfigPtr m_config = CutRules::Config();
};

} // namespace Quorvant::Testing
