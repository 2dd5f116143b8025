/*
 * Looks a text up in the translations first and falls back to a loaded resource module.
 */
#include "views/KbText.h"

#include "utility/ResourceModule.h"
#include "utility/TextById.h"

namespace Quorvant {

std::string KbText::Get(int id)
{
    std::string text = TextById::Get(id);
    if (text.empty() && ResourceModule::IsLoaded())
        ResourceModule::LoadString(id, text);
    return text;
}

} // namespace Quorvant
