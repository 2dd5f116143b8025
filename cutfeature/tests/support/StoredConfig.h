#pragma once
// Test support of the reset steps and dialogs: a configuration of the test's own stored in the
// expert library under the item of the seeded configuration, every rule with it, and the
// item's modify date set to 1000 (an old date, so that a save's "now" shows).
#include "dbwrapper/DBConnect.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ExpLibItemWriter.h"
#include "expertlib/ExpertLibItem.h"
#include "expertlib/ParamConfig.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ParamConfigWriter.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Quorvant::Testing {

// The item's id.
inline int64_t StoreUnderSeededItem(const boost::shared_ptr<DBConnect>& expLib, const ParamConfigPtr& config)
{
    const int64_t seeded = ParamConfigLoader::LoadDflParamConfig(expLib)->GetParamConfigID();
    const int64_t item = ParamConfigLoader::GetExpLibItemID(expLib, seeded);
    config->SetParentID(item);
    for (ParamConfigItemPtr const& rule : *config) {
        rule->SetParentID(config->GetID());
        rule->SetModified(1);
    }
    config->SetModified(1);
    EXPECT_TRUE(ParamConfigWriter::SaveParamConfig(expLib, config, 1));
    EXPECT_TRUE(ExpLibItemWriter::UpdateModifyDate(expLib, item, 1000, 1));
    return item;
}

inline int64_t ItemModifyDate(const boost::shared_ptr<DBConnect>& expLib, int64_t item)
{
    return ExpLibItemLoader::LoadExpLibItem(expLib, item, EXPLIB_ITEM_LOAD_BASIC)->GetModifyTime();
}

// Rows changed on the connection since it was opened.
inline int64_t TotalChanges(const boost::shared_ptr<DBConnect>& conn)
{
    const int handle = conn->ExecuteQuery("select total_changes();");
    int64_t n = -1;
    while (auto record = conn->GetNextRecord(handle))
        n = (*record->GetDBFieldList())[0]->AsInt64();
    return n;
}

} // namespace Quorvant::Testing
