#pragma once
// A machine of the machine library (business data type 203): name, comment, create and modify
// times, the reserved flag (1 for the library's template of new machines, hidden from user
// lists, never deleted), the visible flag, its parameters and its condition and NC
// configuration types. A copy shares the parameters and the type lists; Clone is the way to an
// independent machine.
#include "basedata/BusinessData.h"
#include "machinelib/ConditionTypeList.h"
#include "machinelib/MachineParam.h"
#include "machinelib/NCConfigTypeList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class MachineItem : public BusinessData {
public:
    // Not reserved, visible, no parameters and no type lists, times 0, a new id.
    MachineItem();
    MachineItem(const std::string& name, const std::string& comment);
    MachineItem(int64_t id, const std::string& name, const std::string& comment);
    MachineItem(const MachineItem& other) = default;
    MachineItem& operator=(const MachineItem& other) = default;
    ~MachineItem() override = default;

    BusinessDataType GetBusinessDataType() const override { return BUSINESS_DATA_MACHINE; }

    virtual void IsReserved(int reserved) { m_reserved = reserved; }
    virtual int IsReserved() const { return m_reserved; }
    void IsVisible(int visible) { m_visible = visible; }
    int IsVisible() const { return m_visible; }

    MachineParamPtr GetMacParam() const { return m_param; }
    void SetMacParam(MachineParamPtr param) { m_param = std::move(param); }
    ConditionTypeListPtr GetCondTypeList() const { return m_condTypes; }
    void SetCondTypeList(ConditionTypeListPtr list) { m_condTypes = std::move(list); }
    NCConfigTypeListPtr GetNCConfigTypeList() const { return m_ncConfigTypes; }
    void SetNCConfigTypeList(NCConfigTypeListPtr list) { m_ncConfigTypes = std::move(list); }

    // A new machine (new id) with the same name, comment and flags, create time and then
    // modify time read from the clock, and clones of the parameters and type lists.
    IDataPtr Clone() const override;

private:
    int m_reserved = 0;
    MachineParamPtr m_param;
    ConditionTypeListPtr m_condTypes;
    NCConfigTypeListPtr m_ncConfigTypes;
    int m_visible = 1;
};

using MachineItemPtr = boost::shared_ptr<MachineItem>;

} // namespace Quorvant
