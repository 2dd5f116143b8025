#pragma once
// The string-and-menu source of programs: the process's resource module.
#include "utility/StringMenuSource.h"

namespace Quorvant {

class ResourceStringMenuSource : public StringMenuSource {
public:
    bool LoadString(int id, std::string& text) const override;
    std::unique_ptr<wxMenu> LoadMenu(int id) const override;
    // The one instance programs hand to the translation manager.
    static const ResourceStringMenuSource& Instance();
};

} // namespace Quorvant
