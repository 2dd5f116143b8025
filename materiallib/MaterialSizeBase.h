#pragma once
// The fields every sheet size has: name, remnant flag, width and height (the extents of the
// sheet, in the product's length unit), the sheets in stock and those still available, and a
// comment. A new size is one sheet, not a remnant. The setters store the value only.
#include "basedata/QvData.h"
#include "materiallib/IMaterialSize.h"

namespace Quorvant {

class MaterialSizeBase : public IMaterialSize, public QvData {
public:
    MaterialSizeBase() = default;
    MaterialSizeBase(const MaterialSizeBase& other) = default;
    MaterialSizeBase& operator=(const MaterialSizeBase& other) = default;
    ~MaterialSizeBase() override = default;

    void SetName(const std::string& name) override { m_name = name; }
    std::string GetName() const override { return m_name; }
    double GetWidth() const override { return m_width; }
    void SetWidth(double width) override { m_width = width; }
    double GetHeight() const override { return m_height; }
    void SetHeight(double height) override { m_height = height; }
    int IsRemnant() const override { return m_remnant; }
    void SetRemnant(int remnant) override { m_remnant = remnant; }
    void SetTotalNum(int count) override { m_totalNum = count; }
    int GetTotalNum() const override { return m_totalNum; }
    void SetAvailableNum(int count) override { m_availableNum = count; }
    int GetAvailableNum() const override { return m_availableNum; }
    void SetComment(const std::string& comment) override { m_comment = comment; }
    std::string GetComment() const override { return m_comment; }

protected:
    // Sets every field and the ids (the constructors of the concrete sizes).
    void Assign(int64_t id, int64_t thicknessId, const std::string& name, int remnant, double width, double height,
                int totalNum, int availableNum, const std::string& comment);
    // Copies the fields (not the identity) of the other size through the setters.
    void CopyFieldsFrom(const IMaterialSize& other);

private:
    std::string m_name;
    int m_remnant = 0;
    double m_width = 0.0;
    double m_height = 0.0;
    int m_totalNum = 1;
    int m_availableNum = 1;
    std::string m_comment;
};

} // namespace Quorvant
