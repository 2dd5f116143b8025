#pragma once
// The micro-joints of one kind of loop (holes or the boundary) within one size range: how
// many, how wide, where (the position type) and the loop sizes covered (exclusive limits,
// see MicroJointAssignmentRule::GetRangeInfo). A new setting is a perimeter setting of
// quantity 0, position type 0 and sizes 0. Copies keep the identity; Clone gives a new id
// with the six values.
#include "basedata/QvData.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

// The arrangements of joints around a loop's centre, 0 (none) to 13 (see GetAngles).
enum MicroJointPositionType : int { MICROJOINT_POSITION_NONE = 0, MICROJOINT_POSITION_LAST = 13 };

class MicroJointRangeInfo : public QvData {
public:
    MicroJointRangeInfo() = default;
    MicroJointRangeInfo(const MicroJointRangeInfo& other) = default;
    MicroJointRangeInfo& operator=(const MicroJointRangeInfo& other) = default;
    ~MicroJointRangeInfo() override = default;

    int IsHole() const { return m_hole; }
    void IsHole(int hole) { m_hole = hole; }
    double GetJointWidth() const { return m_width; }
    void SetJointWidth(double width) { m_width = width; }
    int GetQuantity() const { return m_quantity; }
    // Stores the quantity and the default arrangement of that count: 0 -> 0, 1 -> 1, 2 -> 5,
    // 3 -> 7, 4 -> 11, 6 -> 12; any other count keeps the position type.
    void SetQuantity(int quantity);
    MicroJointPositionType GetMicroJointPositionType() const { return m_position; }
    void SetMicroJointPositionType(MicroJointPositionType type) { m_position = type; }
    double GetRangeX() const { return m_rangeX; }
    void SetRangeX(double x) { m_rangeX = x; }
    double GetRangeY() const { return m_rangeY; }
    void SetRangeY(double y) { m_rangeY = y; }

    // The joint directions of the position type in radians, in the type's order (degrees):
    // 1, 2 {270}; 3 {90}; 4 {0}; 5 {90, 270}; 6 {0, 180}; 7 {90, 240, 300}; 8 {30, 180, 330};
    // 9 {60, 120, 270}; 10 {0, 150, 210}; 11 {0, 90, 180, 270}; 12 {90, 180, 225, 270, 0, 45};
    // 13 {90, 135, 180, 270, 315, 0}; empty for any other type.
    std::vector<double> GetAngles() const;

    IDataPtr Clone() const override;

private:
    int m_hole = 0;
    double m_width = 0.0;
    int m_quantity = 0;
    MicroJointPositionType m_position = MICROJOINT_POSITION_NONE;
    double m_rangeX = 0.0;
    double m_rangeY = 0.0;
};

using MicroJointRangeInfoPtr = boost::shared_ptr<MicroJointRangeInfo>;

} // namespace Quorvant
