#pragma once
// Sequence tests over a copy of the default installation with its seeded library kept: the
// default configuration, a sequencing rule of a configuration with avoidance on, and edits of
// the machine behind a configuration (its table and over-travel rows, or the machine itself
// deleted from the copy).
#include "expertlib/CollisionAvoidParam.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/tests/ExpLibFixture.h"
#include "geometrybase/Rect2D.h"

#include <boost/make_shared.hpp>

namespace Quorvant::Testing {

class SequenceLibTest : public ExpLibTest {
protected:
    SequenceLibTest() { m_keepSeededLibrary = true; }

    static int64_t DefaultConfig() { return ParamConfigLoader::LoadDflParamConfig(Exp())->GetParamConfigID(); }
    // The machine the configuration's library item names.
    static int64_t MachineOf(int64_t configID)
    {
        return ExpLibItemLoader::GetMacIDByExpLibItem(Exp(), ParamConfigLoader::GetExpLibItemID(Exp(), configID));
    }

    // A rule of the configuration with avoidance on: cut-out 3, distance 2, ratio 1.5.
    static CutSequenceGenerationRulePtr Rule(int64_t configID)
    {
        auto rule = boost::make_shared<CutSequenceGenerationRule>();
        rule->SetParentID(configID);
        auto param = boost::make_shared<CollisionAvoidParam>();
        param->SetIsGenerateAvoidPath(1);
        param->SetCutOutAvoid(3);
        param->SetAvoidDis(2);
        param->SetAvoidRatio(1.5);
        rule->SetCollisionAvoidParam(param);
        return rule;
    }

    // The machine of the configuration gets a table of sizeX x sizeY from the origin and the
    // over-travel rect.
    static void SetMachineArea(int64_t configID, double sizeX, double sizeY, Rect2D const& overTravel)
    {
        Mac()->ExecuteModify("update macLib_param set tableSizeX = " + SqlText::Real(sizeX) + ", tableSizeY = " +
                                 SqlText::Real(sizeY) + ", minOTX = " + SqlText::Real(overTravel.GetXMin()) +
                                 ", minOTY = " + SqlText::Real(overTravel.GetYMin()) + ", maxOTX = " +
                                 SqlText::Real(overTravel.GetXMax()) + ", maxOTY = " +
                                 SqlText::Real(overTravel.GetYMax()) + " where macItemID = " +
                                 SqlText::Id(MachineOf(configID)) + ";",
                             0);
    }
    // The machine of the configuration deleted from the copy, its rows with it.
    static void DeleteMachineOf(int64_t configID)
    {
        std::string const machine = SqlText::Id(MachineOf(configID));
        Mac()->ExecuteModify("delete from macLib_param where macItemID = " + machine + ";", 0);
        Mac()->ExecuteModify("delete from macLib_macItem where id = " + machine + ";", 0);
    }
};

} // namespace Quorvant::Testing
