#pragma once
// A material of the library (business data 205): name, comment, create and modify times,
// its specific gravity, its thicknesses and whether it is visible. Hidden materials stay in
// the library but are left out wherever only visible ones are asked for.
#include "basedata/BusinessData.h"
#include "materiallib/MaterialThicknessList.h"

namespace Quorvant {

class Material : public BusinessData {
public:
    Material();
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    ~Material() override = default;

    BusinessDataType GetBusinessDataType() const override { return BUSINESS_DATA_MATERIAL; }

    void SetGravity(double gravity) { m_gravity = gravity; }
    double GetGravity() const { return m_gravity; }
    void IsVisible(int visible) { m_visible = visible; }
    int IsVisible() const { return m_visible; }
    void SetMatThickList(MaterialThicknessListPtr thicknesses) { m_thicknesses = std::move(thicknesses); }
    const MaterialThicknessListPtr& GetMatThickList() const { return m_thicknesses; }

    // A new material with the same name, comment, gravity and visibility, created and
    // modified now, with a clone of the thickness list whose thicknesses belong to it.
    IDataPtr Clone() const override;

private:
    double m_gravity = 0.0;
    MaterialThicknessListPtr m_thicknesses;
    int m_visible = 1;
};

using MaterialPtr = boost::shared_ptr<Material>;

} // namespace Quorvant
