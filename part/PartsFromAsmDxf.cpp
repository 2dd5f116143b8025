/*
 * Starts with an empty part list; setting the matrices replaces the whole map, not single entries.
 */
#include "part/PartsFromAsmDxf.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

PartsFromAsmDxf::PartsFromAsmDxf() : m_parts(boost::make_shared<PartList>()) {}

void PartsFromAsmDxf::SetMatrixsOfSameShapePart(MatrixMap const& matrices)
{
    if (&matrices != &m_matrices)
        m_matrices = matrices;
}

} // namespace Quorvant
