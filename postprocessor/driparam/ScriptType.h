#pragma once
// What a handle of the script module points at: the declared C++ type that error texts name,
// and the slot of the type table where a script-side class can be registered for it.
namespace Quorvant::DriParam {

struct ScriptType {
    const char* declared;
    // Slot in ScriptTypeTable, or -1 for a type that no class can be registered for.
    int slot;
};

} // namespace Quorvant::DriParam
