#pragma once
// Part instances cut by common lines: their outer loops run along each other at most one tool
// width apart. The group keeps the cutting parameters fixed when it was found; it is shared by
// the common-cut sequences of its part instances.
#include "basedata/QvData.h"
#include "cutsequence/AvoidData.h"
#include "partlayout/model/PartInstanceList.h"

namespace Quorvant {

class ComCutGroup : public QvData {
public:
    // avoidData may be empty; cutDir is a tagDirection.
    ComCutGroup(PartInstanceListPtr partInsts, AvoidDataPtr avoidData, int cutDir, double overCut, double toolWidth,
                bool cStyleCut);
    ~ComCutGroup() override = default;

    // A new id, the same part-instance list, a clone of the avoid data, the same values.
    IDataPtr Clone() const override;

    // In the order in which the part instances joined the group.
    PartInstanceListPtr GetPartInstances() const { return m_partInsts; }
    void SetPartInstances(PartInstanceListPtr partInsts) { m_partInsts = std::move(partInsts); }
    AvoidDataPtr GetAvoidData() const { return m_avoidData; }

    int m_cutDir;
    double m_overCut;
    bool m_cStyleCut;
    // Also the tolerance within which edges count as shared.
    double m_toolWidth;

private:
    PartInstanceListPtr m_partInsts;
    AvoidDataPtr m_avoidData;
};

using ComCutGroupPtr = boost::shared_ptr<ComCutGroup>;

} // namespace Quorvant
