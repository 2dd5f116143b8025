#pragma once
// One lead-in or lead-out setting of the lead rule: the lead kind and its sizes. Angles are
// degrees (the lead builder converts them). A new setting is a lead of kind none with every
// size 0. Copies keep the identity; Clone gives a new id (parent id -1) with the same values.
//
// The name lists (translated): lead-in 15082 "Line", 15083 "Two Lines", 15084 "Line & Arc",
// 15085 "Hook", 15086 "None"; lead-out 15088 "Line", 15089 "Arc", 15090 "Line & Arc",
// 15091 "None". GetNameByType and GetTypeByName use 15091, 15088, 15083, 15089, 15090, 15085
// for the kinds 0 to 5, so a text of either list maps back to its kind.
#include "basedata/QvData.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

enum tagLeadInOutType : int {
    LEAD_NONE = 0,
    LEAD_LINE = 1,
    LEAD_TWO_LINES = 2,
    LEAD_ARC = 3,
    LEAD_LINE_ARC = 4,
    LEAD_HOOK = 5,
};

class LeadInOutData : public QvData {
public:
    using TextList = std::vector<std::string>;

    LeadInOutData() = default;
    LeadInOutData(const LeadInOutData& other) = default;
    LeadInOutData& operator=(const LeadInOutData& other) = default;
    ~LeadInOutData() override = default;

    tagLeadInOutType GetType() const { return m_type; }
    void SetType(tagLeadInOutType type) { m_type = type; }
    double GetLength() const { return m_length; }
    void SetLength(double value) { m_length = value; }
    double GetAngle() const { return m_angle; }
    void SetAngle(double value) { m_angle = value; }
    double GetArcRadius() const { return m_arcRadius; }
    void SetArcRadius(double value) { m_arcRadius = value; }
    double GetArcAngle() const { return m_arcAngle; }
    void SetArcAngle(double value) { m_arcAngle = value; }
    double GetLineSplit() const { return m_lineSplit; }
    void SetLineSplit(double value) { m_lineSplit = value; }
    double GetOverCut() const { return m_overCut; }
    void SetOverCut(double value) { m_overCut = value; }

    static boost::shared_ptr<TextList> GetAllLeadInType();
    static boost::shared_ptr<TextList> GetAllLeadOutType();
    // Empty text for a kind outside 0 to 5.
    static std::string GetNameByType(tagLeadInOutType type);
    // The first kind whose name equals the text exactly; 0 (none) when none does.
    static tagLeadInOutType GetTypeByName(const std::string& name);

    IDataPtr Clone() const override;

private:
    tagLeadInOutType m_type = LEAD_NONE;
    double m_length = 0.0;
    double m_angle = 0.0;
    double m_arcRadius = 0.0;
    double m_arcAngle = 0.0;
    double m_lineSplit = 0.0;
    double m_overCut = 0.0;
};

using LeadInOutDataPtr = boost::shared_ptr<LeadInOutData>;

} // namespace Quorvant
