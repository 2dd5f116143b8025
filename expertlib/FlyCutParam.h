#pragma once
// The fly cutting parameters of grids of holes: whether the vertical passes come first (false
// by default) and the largest turning radius between passes (0.5). Setters only store. Copies
// keep the identity; Clone gives a new id.
#include "expertlib/FreshCopy.h"

namespace Quorvant {

class FlyCutParam : public QvData {
public:
    FlyCutParam() = default;
    FlyCutParam(const FlyCutParam& other) = default;
    FlyCutParam& operator=(const FlyCutParam& other) = default;
    ~FlyCutParam() override = default;

    void IsVerticalCut(bool vertical) { m_vertical = vertical; }
    bool IsVerticalCut() const { return m_vertical; }
    void SetMax_turing_radius(double radius) { m_maxTurningRadius = radius; }
    double GetMax_turing_radius() const { return m_maxTurningRadius; }

    IDataPtr Clone() const override { return FreshCopy(*this); }

private:
    bool m_vertical = false;
    double m_maxTurningRadius = 0.5;
};

using FlyCutParamPtr = boost::shared_ptr<FlyCutParam>;

} // namespace Quorvant
