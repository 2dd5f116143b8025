#pragma once
// One of the cans into which the rows of an NC generation are sorted: its own rows in the
// order in which they came.
#include "postprocessor/NCRow.h"

namespace Quorvant {

class NCCan {
public:
    NCCan() : m_pNCRowList(std::make_shared<NCRowList>()) {}
    const NCRowListPtr& GetNCRowList() const { return m_pNCRowList; }

private:
    NCRowListPtr m_pNCRowList;
};

using NCCanPtr = std::shared_ptr<NCCan>;

} // namespace Quorvant
