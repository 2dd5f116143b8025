#pragma once
// The collision avoidance of rapid moves: whether start cut points are moved and of which
// loops, whether avoidance paths are made, the smallest cut-out to avoid, the avoid distance
// and ratio. Everything is 0 by default. Copies keep the identity; Clone gives a new id.
#include "expertlib/CutSequenceTypes.h"
#include "expertlib/FreshCopy.h"

namespace Quorvant {

class CollisionAvoidParam : public QvData {
public:
    CollisionAvoidParam() = default;
    CollisionAvoidParam(const CollisionAvoidParam& other) = default;
    CollisionAvoidParam& operator=(const CollisionAvoidParam& other) = default;
    ~CollisionAvoidParam() override = default;

    void SetIsAdjustStartCutPt(int adjust) { m_adjustStartCutPt = adjust; }
    int GetIsAdjustStartCutPt() const { return m_adjustStartCutPt; }
    void SetAdjustStartCutPtType(AdjustStartCutPtType type) { m_adjustType = type; }
    AdjustStartCutPtType GetAdjustStartCutPtType() const { return m_adjustType; }
    void SetIsGenerateAvoidPath(int generate) { m_generateAvoidPath = generate; }
    int GetIsGenerateAvoidPath() const { return m_generateAvoidPath; }
    void SetCutOutAvoid(double size) { m_cutOutAvoid = size; }
    double GetCutOutAvoid() const { return m_cutOutAvoid; }
    void SetAvoidDis(double dis) { m_avoidDis = dis; }
    double GetAvoidDis() const { return m_avoidDis; }
    void SetAvoidRatio(double ratio) { m_avoidRatio = ratio; }
    double GetAvoidRatio() const { return m_avoidRatio; }

    IDataPtr Clone() const override { return FreshCopy(*this); }

private:
    int m_adjustStartCutPt = 0;
    AdjustStartCutPtType m_adjustType = ADJUST_INNER_HOLES;
    int m_generateAvoidPath = 0;
    double m_cutOutAvoid = 0.0;
    double m_avoidDis = 0.0;
    double m_avoidRatio = 0.0;
};

using CollisionAvoidParamPtr = boost::shared_ptr<CollisionAvoidParam>;

} // namespace Quorvant
