#pragma once
// The sheet layout that a sheet's sequences refer to: its placements and part instances. A
// plain holder without id; copies share both lists.
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

namespace Quorvant {

class PartLayoutData {
public:
    PartLayoutData() = default;
    PartLayoutData(PartPlacementListPtr placements, PartInstanceListPtr instances)
        : m_placements(std::move(placements)), m_instances(std::move(instances))
    {
    }

    PartPlacementListPtr GetPartPmts() const { return m_placements; }
    PartInstanceListPtr GetPartInsts() const { return m_instances; }
    void SetPartPmts(PartPlacementListPtr placements) { m_placements = std::move(placements); }
    void SetPartInsts(PartInstanceListPtr instances) { m_instances = std::move(instances); }

private:
    PartPlacementListPtr m_placements;
    PartInstanceListPtr m_instances;
};

using PartLayoutDataPtr = boost::shared_ptr<PartLayoutData>;

} // namespace Quorvant
