#pragma once
// The physical and post-processor parameters of a machine: table, over-travel, clamp, driver
// package, the NC postfix (the extension of its NC files, without the dot) and the NC
// encoding (the code page its NC files are written in, NCEncoding; UTF-8 for a new parameter
// set). The getters give the parts themselves, so a page edits them in place; a part may be
// absent.
#include "basedata/QvData.h"
#include "machinelib/ClampParam.h"
#include "machinelib/DriverData.h"
#include "machinelib/MachineTable.h"
#include "machinelib/NCEncoding.h"
#include "machinelib/OverTravel.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class MachineParam : public QvData {
public:
    MachineParam() = default;
    MachineParam(const MachineParam& other) = default;
    MachineParam& operator=(const MachineParam& other) = default;
    ~MachineParam() override = default;

    MachineTablePtr GetMacTable() const { return m_table; }
    void SetMacTable(MachineTablePtr table) { m_table = std::move(table); }
    OverTravelPtr GetOverTravel() const { return m_overTravel; }
    void SetOverTravel(OverTravelPtr overTravel) { m_overTravel = std::move(overTravel); }
    ClampParamPtr GetClampParam() const { return m_clamp; }
    void SetClampParam(ClampParamPtr clamp) { m_clamp = std::move(clamp); }
    DriverDataPtr GetDriverData() const { return m_driver; }
    void SetDriverData(DriverDataPtr driver) { m_driver = std::move(driver); }
    const std::string& GetNCPostfix() const { return m_ncPostfix; }
    void SetNCPostfix(const std::string& postfix) { m_ncPostfix = postfix; }
    int GetNCCodePage() const { return m_ncCodePage; }
    void SetNCCodePage(int codePage) { m_ncCodePage = codePage; }

    // A new parameter set (new id) with clones of the parts (an absent part stays absent)
    // and the same postfix and encoding.
    IDataPtr Clone() const override;

private:
    MachineTablePtr m_table;
    OverTravelPtr m_overTravel;
    ClampParamPtr m_clamp;
    DriverDataPtr m_driver;
    std::string m_ncPostfix;
    int m_ncCodePage = NCEncoding::Utf8;
};

using MachineParamPtr = boost::shared_ptr<MachineParam>;

} // namespace Quorvant
