/*
 * Builds the reserved machine from fixed default values and derives the sample machine from it.
 * MakeReserved fills a new item with parameters, condition types and NC configuration types, using
 * the two small helpers for the lists. MakeSample takes that finished item, clones it and changes
 * just the name, the comment and the two flags, so a default changed in MakeReserved reaches later
 * samples as well. Neither method stores anything in a database.
 */
#include "machinelib/SampleMachine.h"

#include "utility/DateHelper.h"

namespace Quorvant {

namespace {

// Appends one type and does not compare uniqueID with those already in the list, so the caller
// keeps the numbers distinct.
void AddCond(ConditionTypeList& list, const char* name, tagCondCategoryType category, tagBasicDataType type,
             int uniqueID, const char* comment)
{
    auto cond = ConditionTypePtr(new ConditionType(name, category, type, comment));
    cond->SetUniqueID(uniqueID);
    list.push_back(cond);
}

void AddNC(NCConfigTypeList& list, const char* name, tagBasicDataType type, int uniqueID, const char* comment)
{
    auto nc = NCConfigTypePtr(new NCConfigType(name, type, comment));
    nc->SetUniqueID(uniqueID);
    list.push_back(nc);
}

} // namespace

MachineItemPtr SampleMachine::MakeReserved(const DriverDataPtr& driver)
{
    auto item = MachineItemPtr(new MachineItem("Reserved Machine", "The template of new machines."));
    item->SetCreateTime(DateHelper::GetTickCount());
    item->SetModifyTime(DateHelper::GetTickCount());
    item->IsReserved(1);
    item->IsVisible(0);

    auto param = MachineParamPtr(new MachineParam);
    param->SetMacTable(MachineTablePtr(new MachineTable(3000.0, 1500.0)));
    param->SetOverTravel(OverTravelPtr(new OverTravel(-10.0, -10.0, 3010.0, 1510.0)));
    param->SetClampParam(ClampParamPtr(new ClampParam(false, 0.0, 0.0, 0.0, 0.0)));
    param->SetNCPostfix("nc");
    param->SetNCCodePage(NCEncoding::Utf8);
    // A null driver is replaced by an empty DriverData, so the parameters hold a driver object
    // either way.
    param->SetDriverData(driver ? driver : DriverDataPtr(new DriverData));
    item->SetMacParam(param);

    auto conds = ConditionTypeListPtr(new ConditionTypeList);
    AddCond(*conds, "Cutting Power", COND_CATEGORY_CUT, BDT_DOUBLE, 1001, "Power while cutting, in percent.");
    AddCond(*conds, "Pierce Time", COND_CATEGORY_DO_PIERCE, BDT_DOUBLE, 1002, "Seconds spent piercing.");
    AddCond(*conds, "Off Delay", COND_CATEGORY_UN_PIERCE, BDT_INT, 1003, "Milliseconds before the head rises.");
    item->SetCondTypeList(conds);

    auto ncTypes = NCConfigTypeListPtr(new NCConfigTypeList);
    AddNC(*ncTypes, "Cutting Speed", BDT_INT, 1800, "Length units per minute.");
    AddNC(*ncTypes, "Rapid Speed", BDT_INT, 1801, "Length units per minute.");
    AddNC(*ncTypes, "Pierce Time", BDT_DOUBLE, 1802, "Seconds per pierce.");
    AddNC(*ncTypes, "Cutting Cost", BDT_DOUBLE, 1803, "Cost per length unit cut.");
    AddNC(*ncTypes, "Rapid Cost", BDT_DOUBLE, 1804, "Cost per length unit of rapid movement.");
    AddNC(*ncTypes, "Pierce Cost", BDT_DOUBLE, 1805, "Cost per pierce.");
    item->SetNCConfigTypeList(ncTypes);
    return item;
}

MachineItemPtr SampleMachine::MakeSample(const MachineItemPtr& reserved)
{
    // The reserved item must not be null, as it is used at once. The cast is needed because Clone
    // returns a more general type.
    auto sample = boost::dynamic_pointer_cast<MachineItem>(reserved->Clone());
    sample->SetName("Sample Machine");
    sample->SetComment("A machine to start from, with the sample driver.");
    sample->IsReserved(0);
    sample->IsVisible(1);
    return sample;
}

} // namespace Quorvant
