#pragma once
// Tests over a private copy of the default installation whose shared databases are keyed
// with a key of their own (the installation's key setting follows), with a fake
// translator and the database manager's connections open.
#include "basedata/DataBaseMgr.h"
#include "basedata/DatabaseKey.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/testing/FakeTranslator.h"
#include "dbwrapper/SQLiteConnect.h"
#include "dbwrapper/SqlText.h"
#include "testsupport/TempInstallation.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace Quorvant::Testing {

class ExpLibTest : public ::testing::Test {
protected:
    static constexpr const char* Key = "k3y-of-its-own";

    ExpLibTest()
    {
        QvFolderHelper::SetProductPath(m_install.Root());
        const std::string old = DatabaseKey::Get();
        for (const auto& file : {QvFileHelper::GetMainDBPath(), QvFileHelper::GetMacLibDBPath(),
                                 QvFileHelper::GetExpLibDBPath(), QvFileHelper::GetMatLibDBPath(),
                                 QvFileHelper::GetRptLibDBPath()}) {
            SQLiteConnect db;
            db.ConnectDB(file.string());
            db.SetPwd(old.data(), static_cast<int>(old.size()));
            db.ChangePwd(Key, static_cast<int>(std::string(Key).size()));
        }
        std::ofstream(DatabaseKey::SettingPath(), std::ios::trunc) << Key << "\n";
        m_sink->SetEchoToStderr(false);
    }
    ~ExpLibTest() override
    {
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    // Tests start from an empty expert library: the seeded items and their rules are
    // removed, unless the test is about the seeded library (m_keepSeededLibrary).
    void SetUp() override
    {
        ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
        if (!m_keepSeededLibrary)
            EmptyLibrary();
    }

    static void EmptyLibrary()
    {
        const auto tables = Exp()->GetTableNameList();
        for (const std::string& table : *tables)
            if (table.rfind("expLib_", 0) == 0)
                Exec("delete from " + table + ";");
    }

    static boost::shared_ptr<DBConnect> Exp() { return DataBaseMgr::GetInstance()->GetExpLibDBConnect(); }
    static boost::shared_ptr<DBConnect> Mac() { return DataBaseMgr::GetInstance()->GetMacLibDBConnect(); }

    static void Exec(const std::string& sql) { Exp()->ExecuteModify(sql, 0); }
    // The number of rows the query counts.
    static int64_t Count(const std::string& sql)
    {
        const int handle = Exp()->ExecuteQuery(sql);
        int64_t n = 0;
        while (auto record = Exp()->GetNextRecord(handle))
            n = (*record->GetDBFieldList())[0]->AsInt64();
        return n;
    }
    static int64_t Rows(const char* table) { return Count(std::string("select count(*) from ") + table + ";"); }

    static void AddItem(int64_t id, int64_t macID, const std::string& name)
    {
        Exec("insert into expLib_expLibItem values (" + SqlText::Id(id) + ", " + SqlText::Id(macID) + ", " +
             SqlText::Text(name) + ", '', 100, 200);");
    }
    static void AddConfig(int64_t id, int64_t itemID, const std::string& name)
    {
        Exec("insert into expLib_paramConfig values (" + SqlText::Id(id) + ", " + SqlText::Id(itemID) + ", " +
             SqlText::Text(name) + ");");
    }

    bool m_keepSeededLibrary = false;
    TempInstallation m_install;
    FakeTranslator m_translator;
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scopedSink{m_sink};
};

} // namespace Quorvant::Testing
