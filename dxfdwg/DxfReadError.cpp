/*
 * Turns a read error's id and path into the user's message, falling back from the installed text
 * to the built-in English.
 */
#include "dxfdwg/DxfReadError.h"

#include "utility/TextById.h"

namespace Quorvant {

// Keep these texts equal to the string table's; a test compares them.
std::string DxfReadError::English(int textId)
{
    switch (textId) {
    case CannotOpen: return "The drawing %s cannot be opened.";
    case Damaged: return "The drawing %s is incomplete or damaged and cannot be read.";
    case DwgNotSupported: return "The drawing %s is a DWG file; DWG drawings cannot be read. Save it as DXF.";
    case NoCuttingGeometry: return "The drawing %s holds nothing to cut: every entity in it was left out.";
    default: return std::string();
    }
}

std::string DxfReadError::Message() const
{
    if (m_textId == 0)
        return std::string();
    std::string text = TextById::Get(m_textId);
    if (text.empty())
        text = English(m_textId);
    std::string::size_type const at = text.find("%s");
    // Replaces one placeholder only, so a path that itself contains "%s" stays intact.
    if (at != std::string::npos)
        text.replace(at, 2, m_path);
    return text;
}

} // namespace Quorvant
