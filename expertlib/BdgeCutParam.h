#pragma once
// The bridge cutting parameters of a cut sequence rule: the bridge width (a length, which may
// be negative). Copies keep the identity; Clone gives a new id.
#include "expertlib/FreshCopy.h"

namespace Quorvant {

class BdgeCutParam : public QvData {
public:
    BdgeCutParam() = default;
    BdgeCutParam(const BdgeCutParam& other) = default;
    BdgeCutParam& operator=(const BdgeCutParam& other) = default;
    ~BdgeCutParam() override = default;

    void SetBdgeWidth(double width) { m_width = width; }
    double GetBdgeWidth() const { return m_width; }

    IDataPtr Clone() const override { return FreshCopy(*this); }

private:
    double m_width = 0.0;
};

using BdgeCutParamPtr = boost::shared_ptr<BdgeCutParam>;

} // namespace Quorvant
