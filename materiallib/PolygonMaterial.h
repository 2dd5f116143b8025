#pragma once
// A polygon sheet: an outer loop of lines and arcs and the unusable regions inside it. Width
// and height are the extents of the outer loop's box, kept up to date by whoever changes the
// loop. A size without an outer loop yet has an empty outer rectangle, and AdjustToOrigin and
// Clone have no loop to work on. Copies share the loop and the regions; Clone copies them.
#include "geometrybase/LineArc2DList.h"
#include "materiallib/MaterialSizeBase.h"

#include <vector>

namespace Quorvant {

using LineArc2DListPtr = boost::shared_ptr<LineArc2DList>;
using LineArc2DListVector = std::vector<LineArc2DListPtr>;

class PolygonMaterial : public MaterialSizeBase {
public:
    PolygonMaterial() = default;
    // A new id; comment empty; no loop yet.
    PolygonMaterial(int64_t thicknessId, const std::string& name, int remnant, double width, double height,
                    int totalNum, int availableNum);
    // Every field from the arguments; no loop yet.
    PolygonMaterial(int64_t id, int64_t thicknessId, const std::string& name, int remnant, double width,
                    double height, int totalNum, int availableNum, const std::string& comment);
    PolygonMaterial(const PolygonMaterial& other) = default;
    PolygonMaterial& operator=(const PolygonMaterial& other) = default;
    ~PolygonMaterial() override = default;

    tagMatSizeType GetType() const override { return MAT_SIZE_POLYGON; }
    // The box of the outer loop; (0, 0, 0, 0) without a loop.
    Rect2D GetOuterRect() const override;

    void SetOuterLoop(LineArc2DListPtr loop) { m_outerLoop = std::move(loop); }
    const LineArc2DListPtr& GetOuterLoop() const { return m_outerLoop; }
    void SetUselessRegion(LineArc2DListVector regions) { m_regions = std::move(regions); }
    void AddUselessRegion(LineArc2DListPtr region) { m_regions.push_back(std::move(region)); }
    const LineArc2DListVector& GetUselessRegion() const { return m_regions; }
    LineArc2DListVector* GetUselessRegion_FW() { return &m_regions; }

    // Moves the outer loop and every region so that the lower-left corner of the loop's box
    // lies at the origin; width and height stay. Without a loop nothing moves.
    void AdjustToOrigin();

    // A new size (new id, parent -1) with the same fields, a deep copy of the loop and of
    // every region.
    IDataPtr Clone() const override;

private:
    LineArc2DListPtr m_outerLoop;
    LineArc2DListVector m_regions;
};

using PolygonMaterialPtr = boost::shared_ptr<PolygonMaterial>;

} // namespace Quorvant
