#pragma once
// Where the translation manager takes the English texts and the menus it translates: the
// resource module in programs (ResourceStringMenuSource, utility/ui), a small table in tests.
// Model code may hold and call this interface without wxWidgets headers; only a caller that
// uses the returned menu needs <wx/menu.h>.
#include <memory>
#include <string>

class wxMenu;

namespace Quorvant {

class StringMenuSource {
public:
    virtual ~StringMenuSource() = default;
    // The English text of a string id: false when there is no such string, true with an
    // empty text for an empty one.
    virtual bool LoadString(int id, std::string& text) const = 0;
    // A new menu built from the menu resource of that id (the caller owns it); null when
    // absent.
    virtual std::unique_ptr<wxMenu> LoadMenu(int id) const = 0;
};

} // namespace Quorvant
