#pragma once
// An expert library item (business data type 204): the rules of one machine, kept as named
// parameter configurations. Name, comment and times are the business data; the item binds
// its machine by id in storage (column macID) and holds the machine object and the
// configuration list here. A copy shares both; Clone shares the machine and clones the list.
#include "basedata/BusinessData.h"
#include "expertlib/ParamConfigList.h"
#include "machinelib/MachineItem.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class ExpertLibItem : public BusinessData {
public:
    // A new id, empty name and comment, times 0, no machine and no configuration list.
    ExpertLibItem() = default;
    ExpertLibItem(const ExpertLibItem& other) = default;
    ExpertLibItem& operator=(const ExpertLibItem& other) = default;
    ~ExpertLibItem() override = default;

    BusinessDataType GetBusinessDataType() const override { return BUSINESS_DATA_EXPERT_ITEM; }

    MachineItemPtr GetMacItem() const { return m_macItem; }
    void SetMacItem(MachineItemPtr macItem) { m_macItem = std::move(macItem); }
    ParamConfigListPtr GetParamConfigList() const { return m_configs; }
    void SetParamConfigList(ParamConfigListPtr configs) { m_configs = std::move(configs); }

    // A new item (new id) with the same machine object, name and comment, create and modify
    // time now (seconds), and a clone of the configuration list whose configurations have the
    // new item's id as parent id. The source keeps its own configurations.
    IDataPtr Clone() const override;

private:
    MachineItemPtr m_macItem;
    ParamConfigListPtr m_configs;
};

using ExpertLibItemPtr = boost::shared_ptr<ExpertLibItem>;

} // namespace Quorvant
