#pragma once
// Test-only surroundings of the edit action tests: the texts of string ids as "#id" (so a
// message or a command name shows which id it was made from, without the resource module) and
// an application object (so asking for the Ctrl key warns nothing), for the life of the object.
#include "uilib/ApplicationCore.h"
#include "utility/TextById.h"

#include <string>

namespace Quorvant::Testing {

class IdAsText {
public:
    IdAsText() { TextById::SetProvider([](int id) { return "#" + std::to_string(id); }); }
    ~IdAsText() { TextById::SetProvider({}); }
    IdAsText(const IdAsText&) = delete;
    IdAsText& operator=(const IdAsText&) = delete;

    static std::string Of(int id) { return "#" + std::to_string(id); }
};

struct EditActionTestEnv {
    IdAsText texts;
    ApplicationCore core;
    ScopedApplicationCore coreScope{&core};
};

} // namespace Quorvant::Testing
