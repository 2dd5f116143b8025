#pragma once
// The cut sequence rule of a parameter configuration (rule kind 21): how automatic sequencing
// orders parts and loops, where on the sheet it starts, its switches, and the six parameter
// records of the special sequence kinds.
//
// A new rule sequences parts along X (1) and loops by shortest path (0), starts at the lower
// left corner (1), checks interference and cuts embedded parts by the order of the inner
// loops, has every other switch off, and owns six default records. A copy shares the six
// records; Clone gives a new id and clones of the records (new ids), so that a configuration
// cloned from another never saves or edits the other's records.
#include "basedata/QvData.h"
#include "expertlib/BdgeCutParam.h"
#include "expertlib/ChainCutParam.h"
#include "expertlib/CollisionAvoidParam.h"
#include "expertlib/ComCutParam.h"
#include "expertlib/CutSequenceTypes.h"
#include "expertlib/FlyCutParam.h"
#include "expertlib/GridCutParam.h"
#include "expertlib/ParamConfigItem.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class CutSequenceGenerationRule : public QvData, public ParamConfigItem {
public:
    CutSequenceGenerationRule();
    CutSequenceGenerationRule(const CutSequenceGenerationRule& other) = default;
    CutSequenceGenerationRule& operator=(const CutSequenceGenerationRule& other) = default;
    ~CutSequenceGenerationRule() override = default;

    ParamConfigItemType GetParamConfigItemType() const override { return PARAMCONFIG_ITEM_SEQUENCE; }

    void SetPartSeqDir(tagSeqPolicyType dir) { m_partSeqDir = dir; }
    tagSeqPolicyType GetPartSeqDir() const { return m_partSeqDir; }
    void SetLoopSeqDir(tagSeqPolicyType dir) { m_loopSeqDir = dir; }
    tagSeqPolicyType GetLoopSeqDir() const { return m_loopSeqDir; }
    void SetStartCorner(tagRectCorner corner) { m_startCorner = corner; }
    tagRectCorner GetStartCorner() const { return m_startCorner; }
    void IsUseComCut(int use) { m_useComCut = use; }
    int IsUseComCut() const { return m_useComCut; }
    void SetComCutParam(ComCutParamPtr param) { m_comCut = std::move(param); }
    ComCutParamPtr GetComCutParam() const { return m_comCut; }
    void SetBdgeCutParam(BdgeCutParamPtr param) { m_bdgeCut = std::move(param); }
    BdgeCutParamPtr GetBdgeCutParam() const { return m_bdgeCut; }
    void SetGridCutParam(GridCutParamPtr param) { m_gridCut = std::move(param); }
    GridCutParamPtr GetGridCutParam() const { return m_gridCut; }
    void SetFlyCutParam(FlyCutParamPtr param) { m_flyCut = std::move(param); }
    FlyCutParamPtr GetFlyCutParam() const { return m_flyCut; }
    void SetCollisionAvoidParam(CollisionAvoidParamPtr param) { m_collisionAvoid = std::move(param); }
    CollisionAvoidParamPtr GetCollisionAvoidParam() const { return m_collisionAvoid; }
    void IsSoftwareOffset(int software) { m_softwareOffset = software; }
    int IsSoftwareOffset() const { return m_softwareOffset; }
    void IsCheckIntf(int check) { m_checkIntf = check; }
    int IsCheckIntf() const { return m_checkIntf; }
    void IsUseAutoChainCut(int use) { m_useChainCut = use; }
    int IsUseAutoChainCut() const { return m_useChainCut; }
    void SetChainCutParam(ChainCutParamPtr param) { m_chainCut = std::move(param); }
    ChainCutParamPtr GetChainCutParam() const { return m_chainCut; }
    void SetIsCutEmbededPartsByInnerLoopCutOrder(int byInnerOrder) { m_cutEmbeddedByInnerOrder = byInnerOrder; }
    int GetIsCutEmbededPartsByInnerLoopCutOrder() const { return m_cutEmbeddedByInnerOrder; }

    // The direction in which the strips of parts advance across the sheet, from the start
    // corner and the part direction: along X the strips advance toward +Y from a lower corner
    // and toward -Y from an upper one; along Y toward +X from a left corner and toward -X from
    // a right one. A corner outside 1 to 4 counts as the lower left, a part direction other
    // than 2 as X.
    tagPosition GetGlobalCutDirection() const;

    IDataPtr Clone() const override;

private:
    tagSeqPolicyType m_partSeqDir = SEQ_POLICY_X;
    tagSeqPolicyType m_loopSeqDir = SEQ_POLICY_SHORTEST;
    tagRectCorner m_startCorner = RECT_LEFT_BOTTOM;
    int m_useComCut = 0;
    ComCutParamPtr m_comCut;
    BdgeCutParamPtr m_bdgeCut;
    GridCutParamPtr m_gridCut;
    FlyCutParamPtr m_flyCut;
    CollisionAvoidParamPtr m_collisionAvoid;
    int m_softwareOffset = 0;
    int m_checkIntf = 1;
    int m_useChainCut = 0;
    ChainCutParamPtr m_chainCut;
    int m_cutEmbeddedByInnerOrder = 1;
};

using CutSequenceGenerationRulePtr = boost::shared_ptr<CutSequenceGenerationRule>;

} // namespace Quorvant
