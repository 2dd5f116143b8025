#pragma once
// The nesting rule of a parameter configuration (rule kind 31): the margins of rectangular and
// irregular sheets, the space between parts, the start corner and fill direction, the switches
// and the search limits of automatic nesting.
//
// A new rule (and a configuration without a stored row) has every margin, distance, ratio,
// tilt angle and switch 0, starts at the lower left corner (1), fills along X (1), tries
// rotation steps of DefaultRotStep degrees with evaluation factor DefaultEvalFactor, and
// allows DefaultAllowedTime seconds. Copies keep the identity; Clone gives a new id and keeps
// the parent id (the configuration) of the rule it was made from.
#include "basedata/QvData.h"
#include "expertlib/CutSequenceTypes.h"
#include "expertlib/ParamConfigItem.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class NestingRule : public QvData, public ParamConfigItem {
public:
    static constexpr double DefaultRotStep = 90.0;
    static constexpr int DefaultEvalFactor = 1;
    static constexpr int DefaultAllowedTime = 60;

    NestingRule() = default;
    NestingRule(const NestingRule& other) = default;
    NestingRule& operator=(const NestingRule& other) = default;
    ~NestingRule() override = default;

    ParamConfigItemType GetParamConfigItemType() const override { return PARAMCONFIG_ITEM_NEST; }

    void SetToLeft(double v) { m_toLeft = v; }
    double GetToLeft() const { return m_toLeft; }
    void SetToRight(double v) { m_toRight = v; }
    double GetToRight() const { return m_toRight; }
    void SetToTop(double v) { m_toTop = v; }
    double GetToTop() const { return m_toTop; }
    void SetToBottom(double v) { m_toBottom = v; }
    double GetToBottom() const { return m_toBottom; }
    void SetMatMargin(double v) { m_matMargin = v; }
    double GetMatMargin() const { return m_matMargin; }
    void EnablePartGroup(int v) { m_partGroup = v; }
    int EnablePartGroup() const { return m_partGroup; }
    void SetPartHullRatio(double v) { m_partHullRatio = v; }
    double GetPartHullRatio() const { return m_partHullRatio; }
    void SetGroupHullRatio(double v) { m_groupHullRatio = v; }
    double GetGroupHullRatio() const { return m_groupHullRatio; }
    void SetStartCorner(tagRectCorner v) { m_startCorner = v; }
    tagRectCorner GetStartCorner() const { return m_startCorner; }
    void SetNestDirection(tagXYDirection v) { m_nestDirection = v; }
    tagXYDirection GetNestDirection() const { return m_nestDirection; }
    void SetPartDis(double v) { m_partDis = v; }
    double GetPartDis() const { return m_partDis; }
    void IsEnableComcut(int v) { m_comcut = v; }
    int IsEnableComcut() const { return m_comcut; }
    void IsPartInPart(int v) { m_partInPart = v; }
    int IsPartInPart() const { return m_partInPart; }
    void IsExcludeCAM(int v) { m_excludeCAM = v; }
    int IsExcludeCAM() const { return m_excludeCAM; }
    void SetPartRotStep(double v) { m_partRotStep = v; }
    double GetPartRotStep() const { return m_partRotStep; }
    void SetEvalFactor(int v) { m_evalFactor = v; }
    int GetEvalFactor() const { return m_evalFactor; }
    void OnlyUseGridNest(int v) { m_gridNestOnly = v; }
    int OnlyUseGridNest() const { return m_gridNestOnly; }
    void IsCreateGrid(int v) { m_createGrid = v; }
    int IsCreateGrid() const { return m_createGrid; }
    void SetAllowedTime(int seconds) { m_allowedTime = seconds; }
    int GetAllowedTime() const { return m_allowedTime; }
    void SetAllowedTiltAngle(double v) { m_allowedTiltAngle = v; }
    double GetAllowedTiltAngle() const { return m_allowedTiltAngle; }

    IDataPtr Clone() const override;

private:
    double m_toLeft = 0.0;
    double m_toRight = 0.0;
    double m_toTop = 0.0;
    double m_toBottom = 0.0;
    double m_matMargin = 0.0;
    int m_partGroup = 0;
    double m_partHullRatio = 0.0;
    double m_groupHullRatio = 0.0;
    tagRectCorner m_startCorner = RECT_LEFT_BOTTOM;
    tagXYDirection m_nestDirection = XY_DIRECTION_X;
    double m_partDis = 0.0;
    int m_comcut = 0;
    int m_partInPart = 0;
    int m_excludeCAM = 0;
    double m_partRotStep = DefaultRotStep;
    int m_evalFactor = DefaultEvalFactor;
    int m_gridNestOnly = 0;
    int m_createGrid = 0;
    int m_allowedTime = DefaultAllowedTime;
    double m_allowedTiltAngle = 0.0;
};

using NestingRulePtr = boost::shared_ptr<NestingRule>;

} // namespace Quorvant
