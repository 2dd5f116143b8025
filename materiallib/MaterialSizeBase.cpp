/*
 * Fills the common sheet fields by two routes: Assign writes the members and both ids directly,
 * while CopyFieldsFrom goes through the virtual setters and leaves id and parent alone.
 */
#include "materiallib/MaterialSizeBase.h"

namespace Quorvant {

void MaterialSizeBase::Assign(int64_t id, int64_t thicknessId, const std::string& name, int remnant, double width,
                              double height, int totalNum, int availableNum, const std::string& comment)
{
    SetID(id);
    SetParentID(thicknessId);
    m_name = name;
    m_remnant = remnant;
    m_width = width;
    m_height = height;
    m_totalNum = totalNum;
    m_availableNum = availableNum;
    m_comment = comment;
}

// Reads only the IMaterialSize interface, so a polygon's loop and regions are left for its own
// Clone to copy.
void MaterialSizeBase::CopyFieldsFrom(const IMaterialSize& other)
{
    SetName(other.GetName());
    SetRemnant(other.IsRemnant());
    SetWidth(other.GetWidth());
    SetHeight(other.GetHeight());
    SetTotalNum(other.GetTotalNum());
    SetAvailableNum(other.GetAvailableNum());
    SetComment(other.GetComment());
}

} // namespace Quorvant
