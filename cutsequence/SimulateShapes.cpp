// The transforms of the simulation shapes and of their list.
#include "cutsequence/CutSimulateShape.h"
#include "cutsequence/TraceLineSimulateShape.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// Null entries are skipped, so a list with gaps can be transformed.
void SequenceSimulateShapeList::Transform(Matrix2D mat)
{
    for (const auto& shape : *this)
        if (shape)
            shape->Transform(mat);
}

void CutSimulateShape::Transform(const Matrix2D& mat)
{
    // A clone is moved and then swapped in, so another holder of the old geometry does not see it
    // shift.
    if (m_geometry) {
        auto moved = m_geometry->Clone();
        moved->Transform(mat);
        m_geometry = moved;
    }
    m_rect.Transform(mat);
}

void TraceLineSimulateShape::Transform(const Matrix2D& mat)
{
    // Copied before the move for the same reason as the cut's geometry.
    if (m_line) {
        auto moved = boost::make_shared<Line2D>(*m_line);
        moved->Transform(mat);
        m_line = moved;
    }
    m_rect.Transform(mat);
}

} // namespace Quorvant
