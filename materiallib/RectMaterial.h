#pragma once
// A rectangular sheet: it lies with its lower-left corner at the origin, so its outer
// rectangle is (0, width, 0, height).
#include "materiallib/MaterialSizeBase.h"

namespace Quorvant {

class RectMaterial : public MaterialSizeBase {
public:
    RectMaterial() = default;
    RectMaterial(int64_t id, int64_t thicknessId, const std::string& name, int remnant, double width, double height,
                 int totalNum, int availableNum, const std::string& comment);
    RectMaterial(const RectMaterial& other) = default;
    RectMaterial& operator=(const RectMaterial& other) = default;
    ~RectMaterial() override = default;

    tagMatSizeType GetType() const override { return MAT_SIZE_RECT; }
    Rect2D GetOuterRect() const override { return Rect2D(0.0, GetWidth(), 0.0, GetHeight()); }

    // A new size (new id, parent -1) with the same fields.
    IDataPtr Clone() const override;
};

using RectMaterialPtr = boost::shared_ptr<RectMaterial>;

} // namespace Quorvant
