#pragma once
// One corner feature of a loop: its kind, the ids of the two patterns that meet at the
// corner and the cut path it gives there. The direction flag of GetLineArc2DList is non-zero
// when the loop is cut in its own direction.
#include "basedata/IData.h"
#include "expertlib/RangeCornerInfo.h"
#include "geometrybase/LineArc2DList.h"
#include "geometryfeature/IPatternLoop.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class ICorner : public virtual IData {
public:
    ~ICorner() override = default;

    virtual tagCornerType GetCornerType() const = 0;
    virtual int64_t GetFirstPatID() const = 0;
    virtual void SetFirstPatID(int64_t id) = 0;
    virtual int64_t GetSecondPatID() const = 0;
    virtual void SetSecondPatID(int64_t id) = 0;
    // A new list that the caller owns; empty when the corner cannot be built on the loop.
    virtual LineArc2DListPtr GetLineArc2DList(IPatternLoopPtr const& loop, int sameDirection) const = 0;

protected:
    ICorner() = default;
    ICorner(const ICorner&) = default;
    ICorner& operator=(const ICorner&) { return *this; }
};

using ICornerPtr = boost::shared_ptr<ICorner>;

} // namespace Quorvant
