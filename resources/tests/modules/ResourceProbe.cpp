// Loads the resource module as a program does and prints string 11501, or "<none>" when
// nothing was loaded. Exit code 0 when a module loaded, 1 otherwise.
#include "utility/ResourceModule.h"

#include <cstdio>
#include <string>

int main()
{
    using Quorvant::ResourceModule;
    const bool loaded = ResourceModule::Load();
    std::string title;
    std::printf("%s\n", ResourceModule::LoadString(11501, title) ? title.c_str() : "<none>");
    return loaded ? 0 : 1;
}
