#pragma once
// One size range of the micro-joint rule: its hole setting and its perimeter setting, and the
// range's number (1 to 3, stored with it). A new range holds two new settings and number 0.
// Copies keep the identity and share the settings; Clone gives a new id with clones of both
// and the same number.
#include "basedata/QvData.h"
#include "expertlib/MicroJointRangeInfo.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class MicroJointRange : public QvData {
public:
    MicroJointRange();
    MicroJointRange(const MicroJointRange& other) = default;
    MicroJointRange& operator=(const MicroJointRange& other) = default;
    ~MicroJointRange() override = default;

    MicroJointRangeInfoPtr GetHoleRange() const { return m_hole; }
    void SetHoleRange(MicroJointRangeInfoPtr info) { m_hole = std::move(info); }
    MicroJointRangeInfoPtr GetPerimeterRange() const { return m_perimeter; }
    void SetPerimeterRange(MicroJointRangeInfoPtr info) { m_perimeter = std::move(info); }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    IDataPtr Clone() const override;

private:
    MicroJointRangeInfoPtr m_hole;
    MicroJointRangeInfoPtr m_perimeter;
    int m_index = 0;
};

using MicroJointRangePtr = boost::shared_ptr<MicroJointRange>;

} // namespace Quorvant
