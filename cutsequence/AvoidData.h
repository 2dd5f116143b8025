#pragma once
// How the rapid moves inside an array-pattern loop or a common-cut group avoid what is already
// cut. The builder, the storage and the avoidance code set and read the fields directly.
#include "basedata/QvData.h"
#include "geometrybase/Rect2D.h"

namespace Quorvant {

class AvoidData : public QvData {
public:
    // A new id, flag 0, the all-zero rectangle and zero for the three values: what the storage
    // writes for a sequence without avoidance data.
    AvoidData() = default;
    AvoidData(const AvoidData& other) = default;
    AvoidData& operator=(const AvoidData& other) = default;
    ~AvoidData() override = default;

    // A new id with every field copied.
    IDataPtr Clone() const override;

    const Rect2D& GetRect() const { return rect; }

    // Whether avoiding paths are generated.
    int isGenerateAvoidPath = 0;
    // The area within which avoiding rapid moves may run.
    Rect2D rect = Rect2D(0, 0, 0, 0);
    double cutOutAvoid = 0.0;
    double avoidDis = 0.0;
    double avoidRatio = 0.0;
};

using AvoidDataPtr = boost::shared_ptr<AvoidData>;

} // namespace Quorvant
