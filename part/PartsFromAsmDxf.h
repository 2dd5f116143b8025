#pragma once
// The parts taken from an assembly drawing: the list of parts built, and for each part kept
// after merging parts of the same shape, the matrices that carry it onto each duplicate
// (one per place where the duplicate lay). Copies share the part list and copy the map.
#include "geometrybase/Matrix2D.h"
#include "part/PartList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace Quorvant {

class PartsFromAsmDxf {
public:
    using MatrixMap = std::map<int64_t, std::vector<Matrix2D>>;

    // A new empty part list and no matrices.
    PartsFromAsmDxf();
    PartsFromAsmDxf(PartsFromAsmDxf const&) = default;
    PartsFromAsmDxf& operator=(PartsFromAsmDxf const&) = default;
    ~PartsFromAsmDxf() = default;

    PartListPtr GetPartList() const { return m_parts; }
    void SetPartList(PartListPtr parts) { m_parts = std::move(parts); }
    MatrixMap const& GetMatrixsOfSameShapePart() const { return m_matrices; }
    // Copies the map (its own map stays as it is).
    void SetMatrixsOfSameShapePart(MatrixMap const& matrices);

private:
    PartListPtr m_parts;
    MatrixMap m_matrices;
};

using PartsFromAsmDxfPtr = boost::shared_ptr<PartsFromAsmDxf>;

} // namespace Quorvant
