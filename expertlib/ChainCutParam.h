#pragma once
// The chain cutting parameters: avoidance along the contour and its distance, optimisation of
// the part order with its include ratio (0.8 by default), optimisation of the cut direction,
// and cutting off material. Copies keep the identity; Clone gives a new id.
#include "expertlib/FreshCopy.h"

namespace Quorvant {

class ChainCutParam : public QvData {
public:
    ChainCutParam() = default;
    ChainCutParam(const ChainCutParam& other) = default;
    ChainCutParam& operator=(const ChainCutParam& other) = default;
    ~ChainCutParam() override = default;

    void IsCutAlongContour(bool along) { m_alongContour = along; }
    bool IsCutAlongContour() const { return m_alongContour; }
    void SetAvoidDis(double dis) { m_avoidDis = dis; }
    double GetAvoidDis() const { return m_avoidDis; }
    void SetIsOptimaizePartOrderInChainCutSequence(bool optimise) { m_optimisePartOrder = optimise; }
    bool GetIsOptimaizePartOrderInChainCutSequence() const { return m_optimisePartOrder; }
    void SetIncludeRatio(double ratio) { m_includeRatio = ratio; }
    double GetIncludeRatio() const { return m_includeRatio; }
    void SetIsOptimaizeCutDirection(bool optimise) { m_optimiseCutDir = optimise; }
    bool GetIsOptimaizeCutDirection() const { return m_optimiseCutDir; }
    void SetIsCutOffMaterial(bool cutOff) { m_cutOffMaterial = cutOff; }
    bool GetIsCutOffMaterial() const { return m_cutOffMaterial; }

    IDataPtr Clone() const override { return FreshCopy(*this); }

private:
    bool m_alongContour = false;
    double m_avoidDis = 0.0;
    bool m_optimisePartOrder = false;
    double m_includeRatio = 0.8;
    bool m_optimiseCutDir = false;
    bool m_cutOffMaterial = false;
};

using ChainCutParamPtr = boost::shared_ptr<ChainCutParam>;

} // namespace Quorvant
