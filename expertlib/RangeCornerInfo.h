#pragma once
// The corner treatment of one range of corner angles: which corner feature a corner whose
// angle lies in the range gets, and its size. A new setting is range 0, type none, value 0.
// Copies keep the identity; Clone gives a new id with the three values.
//
// The ranges (degrees; code uses radians): 0 "0 - 90" (representative 45), 1 "90" (exactly),
// 2 "90 - 180" (135), 3 "180 - 270" (225), 4 "270" (exactly), 5 "270 - 360" (315). The
// bounds of the open ranges belong to none of them: 0, 180 and 360 degrees are in no range.
#include "basedata/QvData.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

enum tagCornerType : int {
    CORNER_NONE = 0,
    CORNER_CROSS = 1,
    CORNER_RADIUS = 2,
    CORNER_TAB = 3,
    CORNER_LOOP = 4, // a ring, shown as "Loop Corner"
};

enum tagCornerRangeType : int {
    CORNER_RANGE_0_90 = 0,
    CORNER_RANGE_90 = 1,
    CORNER_RANGE_90_180 = 2,
    CORNER_RANGE_180_270 = 3,
    CORNER_RANGE_270 = 4,
    CORNER_RANGE_270_360 = 5,
};

class RangeCornerInfo : public QvData {
public:
    using TextList = std::vector<std::string>;
    static constexpr int RangeCount = 6;

    RangeCornerInfo() = default;
    RangeCornerInfo(tagCornerRangeType range, tagCornerType type, double value)
        : m_range(range), m_type(type), m_value(value)
    {
    }
    RangeCornerInfo(const RangeCornerInfo& other) = default;
    RangeCornerInfo& operator=(const RangeCornerInfo& other) = default;
    ~RangeCornerInfo() override = default;

    tagCornerRangeType GetCornerRangeType() const { return m_range; }
    void SetCornerRangeType(tagCornerRangeType range) { m_range = range; }
    tagCornerType GetCornerType() const { return m_type; }
    void SetCornerType(tagCornerType type) { m_type = type; }
    double GetCornerVal() const { return m_value; }
    void SetCornerVal(double value) { m_value = value; }

    // The angles of the setting's range in radians; 0 for a range type outside 0 to 5.
    double GetRangeAngle() const { return RangeAngle(m_range); }
    double GetLowAngle() const;
    double GetUpAngle() const;
    static double RangeAngle(tagCornerRangeType range);
    // 1 when the angle lies in the range: within 1e-9 of the single angle of ranges 1 and 4,
    // else strictly between the bounds by more than 1e-9 (MathEx::ValBetween).
    int AngleInRange(double radians) const;

    // The translated names: "None" first when withNone is not 0, then "Cross Corner",
    // "Radius Corner", "Tab Corner", "Loop Corner".
    static boost::shared_ptr<TextList> GetAllCornerType(int withNone);
    // Empty text for a type outside 0 to 4.
    static std::string GetNameByType(tagCornerType type);
    // The position of the text among the five names (0 to 4); 0 when it is none of them.
    static tagCornerType GetCornerTypeByStr(const std::string& name);

    IDataPtr Clone() const override;

private:
    tagCornerRangeType m_range = CORNER_RANGE_0_90;
    tagCornerType m_type = CORNER_NONE;
    double m_value = 0.0;
};

using RangeCornerInfoPtr = boost::shared_ptr<RangeCornerInfo>;

} // namespace Quorvant
