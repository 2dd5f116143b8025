#pragma once
// Where English texts and menus come from by number: the resource module of the process.
// The translation manager reads through this interface, so tests can give it a small table.
#include <string>

class wxMenu;

namespace Quorvant {

class StringMenuSource {
public:
    virtual ~StringMenuSource() = default;

    // The English text of a string id. False when the string table has no such id; an id
    // whose text is empty gives true with an empty text.
    virtual bool LoadString(int id, std::string& text) const = 0;
    // A new menu built from a menu resource, or null when there is none; the caller owns it.
    // (A plain pointer, so that sources without menus build without wxWidgets headers.)
    virtual wxMenu* LoadMenu(int id) const = 0;
};

} // namespace Quorvant
