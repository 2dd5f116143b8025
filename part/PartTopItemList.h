#pragma once
// One level of the part topology of a drawing: the parts at the top, or those inside the
// holes of one part. Copies share the items.
#include "geometryfeature/PatternLoopList.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class PartTopItem;
class PartTopItemList;
using PartTopItemPtr = boost::shared_ptr<PartTopItem>;
using PartTopItemListPtr = boost::shared_ptr<PartTopItemList>;

class PartTopItemList : public std::vector<PartTopItemPtr> {
public:
    using std::vector<PartTopItemPtr>::vector;

    // Appends one new loop list per part of the tree, depth first (each part before the parts
    // in its holes): the outer loop, now flagged as boundary loop, then the inner loops.
    void GetAllPart(std::vector<PatternLoopListPtr>& parts) const;
};

} // namespace Quorvant
