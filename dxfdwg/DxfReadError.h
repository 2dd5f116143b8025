#pragma once
// Why a drawing could not be read, for the message the user sees: a text id and the file.
// Message() gives the string-table text of the id in the current language (its English text
// when no translation is installed, as in tools and tests) with the file's path in place of
// "%s".
#include <string>

namespace Quorvant {

class DxfReadError {
public:
    // "The drawing %s cannot be opened." (missing, unreadable, or of an unknown kind)
    static constexpr int CannotOpen = 21090;
    // "The drawing %s is incomplete or damaged and cannot be read."
    static constexpr int Damaged = 21091;
    // "The drawing %s is a DWG file; DWG drawings cannot be read. Save it as DXF."
    static constexpr int DwgNotSupported = 21092;
    // "The drawing %s holds nothing to cut: every entity in it was left out."
    static constexpr int NoCuttingGeometry = 21093;

    DxfReadError() = default;
    DxfReadError(int textId, std::string path) : m_textId(textId), m_path(std::move(path)) {}

    // 0 when there was no error.
    int GetTextId() const { return m_textId; }
    std::string const& GetPath() const { return m_path; }
    std::string Message() const;
    static std::string English(int textId);

private:
    int m_textId = 0;
    std::string m_path;
};

} // namespace Quorvant
