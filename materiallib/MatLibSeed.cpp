/*
 * Fills an empty material library with a fixed set of materials. Seed first asks HasMaterial, then
 * builds each material in memory, links children to parents by id and has MatLibWriter save it
 * before building the next. The id of the default size is picked up on the way and written last,
 * after the size it names has been saved.
 */
#include "materiallib/MatLibSeed.h"

#include "materiallib/MatLibWriter.h"
#include "materiallib/RectMaterial.h"
#include "utility/DateHelper.h"

#include <boost/make_shared.hpp>

#include <cstdio>
#include <vector>

namespace Quorvant {

namespace {

struct SeedMaterial {
    const char* name;
    double gravity;
    std::vector<double> thicknesses;
};

struct SeedSize {
    double width;
    double height;
};

constexpr int kStock = 100;
// The order counts: Seed takes the first entry as the default size through front().
constexpr SeedSize kSizes[] = {{3000.0, 1500.0}, {2500.0, 1250.0}};
// The default size: the first size of the second thickness of the first material.
constexpr size_t kDefaultThickness = 1;

bool HasMaterial(const boost::shared_ptr<DBConnect>& conn)
{
    // Hidden materials count as well, since there is no condition on isVisible.
    const int handle = conn->ExecuteQuery("select count(*) from matLib_matInfo;");
    int64_t n = 0;
    while (auto record = conn->GetNextRecord(handle))
        n = (*record->GetDBFieldList())[0]->AsInt64();
    return n > 0;
}

} // namespace

std::string MatLibSeed::ThicknessName(double thickness)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", thickness);
    return text;
}

std::string MatLibSeed::SizeName(double width, double height)
{
    // The casts cut off fractions, so 1250.9 would give 1250.
    return std::to_string(static_cast<int>(width)) + "x" + std::to_string(static_cast<int>(height));
}

bool MatLibSeed::Seed(const boost::shared_ptr<DBConnect>& matLib)
{
    if (!matLib)
        return false;
    if (HasMaterial(matLib))
        return true;
    const std::vector<SeedMaterial> materials = {
        {"Mild Steel", 7.85, {1.0, 2.0, 3.0}},
        {"Stainless Steel", 7.93, {1.0, 2.0}},
        {"Aluminium", 2.70, {1.0, 2.0}},
    };
    const int64_t now = DateHelper::GetTickCount();
    int64_t defaultSize = -1;
    for (const SeedMaterial& seed : materials) {
        auto material = boost::make_shared<Material>();
        material->SetName(seed.name);
        material->SetGravity(seed.gravity);
        material->SetCreateTime(now);
        material->SetModifyTime(now);
        for (size_t t = 0; t < seed.thicknesses.size(); ++t) {
            auto thickness = boost::make_shared<MaterialThickness>();
            // The parent link uses the id the material object has before it is saved.
            thickness->SetParentID(material->GetID());
            thickness->SetName(ThicknessName(seed.thicknesses[t]));
            thickness->SetThickness(seed.thicknesses[t]);
            for (const SeedSize& s : kSizes) {
                auto size = boost::make_shared<RectMaterial>();
                size->SetParentID(thickness->GetID());
                size->SetName(SizeName(s.width, s.height));
                size->SetWidth(s.width);
                size->SetHeight(s.height);
                size->SetTotalNum(kStock);
                size->SetAvailableNum(kStock);
                thickness->GetMatSizeList()->push_back(size);
            }
            // A defaultSize of -1 means not chosen yet. Mild Steel sets it at t = 1 (2.0), to the
            // 3000x1500 size; the later materials also reach t = 1 but find it set.
            if (defaultSize < 0 && t == kDefaultThickness)
                defaultSize = thickness->GetMatSizeList()->front()->GetID();
            material->GetMatThickList()->push_back(thickness);
        }
        if (!MatLibWriter::SaveMat(matLib, material, 1, 1, 1))
            return false;
    }
    return MatLibWriter::SaveDflMatSize(matLib, defaultSize);
}

} // namespace Quorvant
