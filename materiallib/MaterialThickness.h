#pragma once
// One thickness of a material with its sheet sizes. The parent id is the material's id.
#include "basedata/QvData.h"
#include "materiallib/MaterialSizeList.h"

#include <string>

namespace Quorvant {

class MaterialThickness : public QvData {
public:
    MaterialThickness();
    // The id and the material's id from the arguments; a new empty size list.
    MaterialThickness(int64_t id, int64_t materialId, const std::string& name, double thickness,
                      const std::string& comment);
    MaterialThickness(const MaterialThickness& other) = default;
    MaterialThickness& operator=(const MaterialThickness& other) = default;
    ~MaterialThickness() override = default;

    virtual void SetName(const std::string& name) { m_name = name; }
    virtual std::string GetName() const { return m_name; }

    void SetComment(const std::string& comment) { m_comment = comment; }
    std::string GetComment() const { return m_comment; }
    void SetThickness(double thickness) { m_thickness = thickness; }
    double GetThickness() const { return m_thickness; }
    void SetMatSizeList(MaterialSizeListPtr sizes) { m_sizes = std::move(sizes); }
    const MaterialSizeListPtr& GetMatSizeList() const { return m_sizes; }

    // A new thickness with the same fields and a clone of the size list, each cloned size
    // belonging to the new thickness.
    IDataPtr Clone() const override;

private:
    std::string m_name;
    std::string m_comment;
    double m_thickness = 0.0;
    MaterialSizeListPtr m_sizes;
};

using MaterialThicknessPtr = boost::shared_ptr<MaterialThickness>;

} // namespace Quorvant
