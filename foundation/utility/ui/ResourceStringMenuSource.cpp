/*
 * Forwards string and menu lookups to ResourceModule and ResourceUi, and holds no state of its
 * own.
 */
#include "utility/ui/ResourceStringMenuSource.h"

#include "utility/ResourceModule.h"
#include "utility/ui/ResourceUi.h"

#include <wx/menu.h>

namespace Quorvant {

bool ResourceStringMenuSource::LoadString(int id, std::string& text) const
{
    return ResourceModule::LoadString(id, text);
}

std::unique_ptr<wxMenu> ResourceStringMenuSource::LoadMenu(int id) const
{
    return ResourceUi::LoadMenu(id);
}

const ResourceStringMenuSource& ResourceStringMenuSource::Instance()
{
    // Made on the first call, thread-safely, and kept until exit.
    static const ResourceStringMenuSource source;
    return source;
}

} // namespace Quorvant
