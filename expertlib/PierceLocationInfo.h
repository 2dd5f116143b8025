#pragma once
// Where a loop of one shape is pierced: one of sixteen directions around the shape's centre,
// position p at (p - 1) x 22.5 degrees counter-clockwise from +X (0 means no position). On the
// sixteen-position shapes the even positions are the corners of the preview's octagon.
// Copies keep the identity; Clone gives a new id with the same shape and position.
#include "basedata/QvData.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

// The loop shapes with a configured pierce position.
enum tagPIERCE_SHAPETYPE : int {
    PIERCE_SHAPE_ROUND_HOLE = 1,
    PIERCE_SHAPE_RECT_HOLE = 2,
    PIERCE_SHAPE_OBROUND = 3,
    PIERCE_SHAPE_DOUBLE_D = 4,
    PIERCE_SHAPE_SINGLE_D = 5,
    PIERCE_SHAPE_TRIANGLE = 6,
    PIERCE_SHAPE_RAD_RECT = 7,
    PIERCE_SHAPE_RADIUS_SLOT = 8,
    PIERCE_SHAPE_INSIDE_CUTOUT = 9,
    PIERCE_SHAPE_OUTSIDE_PERIMETER = 10,
};

// 0 no position, 1 to 16 the directions.
enum tagPIERCE_POSITION : int { PIERCE_POSITION_NONE = 0, PIERCE_POSITION_FIRST = 1, PIERCE_POSITION_LAST = 16 };

class PierceLocationInfo : public QvData {
public:
    // No shape and no position.
    PierceLocationInfo() = default;
    PierceLocationInfo(tagPIERCE_SHAPETYPE shape, tagPIERCE_POSITION position) : m_shape(shape), m_position(position) {}
    PierceLocationInfo(const PierceLocationInfo& other) = default;
    PierceLocationInfo& operator=(const PierceLocationInfo& other) = default;
    ~PierceLocationInfo() override = default;

    tagPIERCE_SHAPETYPE GetPierceShape() const { return m_shape; }
    void SetPierceShape(tagPIERCE_SHAPETYPE shape) { m_shape = shape; }
    tagPIERCE_POSITION GetPiercePos() const { return m_position; }
    void SetPiercePos(tagPIERCE_POSITION position) { m_position = position; }

    // True for an even position number (0 included).
    bool IsAtCorner() const { return m_position % 2 == 0; }

    // (p - 1) x pi/8 for positions 1 to 16; -1 otherwise.
    static double PositionToAngle(tagPIERCE_POSITION position);
    // The first position p with |8a/pi - (p - 1)| < 0.0001; 0 when none (no reduction modulo
    // 2pi: 2pi and negative angles give 0).
    static tagPIERCE_POSITION AngleToPosition(double radians);
    // The candidate direction of the shape nearest to the angle, by plain difference (no
    // wrap-around); of equal distances the later candidate. Candidates: 4, 8 or 16 evenly
    // spaced from 0, or for the single-D and triangle 0, pi/2, pi, 5pi/4, 3pi/2, 7pi/4. A shape
    // outside 1 to 10 has none: the angle comes back as given.
    static double NormalizeAngle(tagPIERCE_SHAPETYPE shape, double radians);

    IDataPtr Clone() const override;

private:
    tagPIERCE_SHAPETYPE m_shape = static_cast<tagPIERCE_SHAPETYPE>(0);
    tagPIERCE_POSITION m_position = PIERCE_POSITION_NONE;
};

using PierceLocationInfoPtr = boost::shared_ptr<PierceLocationInfo>;

} // namespace Quorvant
