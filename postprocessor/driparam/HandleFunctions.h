#pragma once
// What the functions of every type share: deleting a handle, registering a script-side class,
// the error of an overloaded function called with no matching form.
#include "postprocessor/driparam/ScriptArgs.h"
#include "postprocessor/driparam/ScriptType.h"

#include <initializer_list>
#include <string>

namespace Quorvant::DriParam {

// "delete_<S>": the handle becomes unusable; returns None.
PyObject* DeleteHandle(const ScriptArgs& args, const ScriptType& type);
// "<S>_swigregister": returns None.
PyObject* RegisterClass(const ScriptArgs& args, const ScriptType& type);
// NotImplementedError "Wrong number of arguments for overloaded function '<f>'." with the forms.
[[noreturn]] void OverloadFail(const ScriptArgs& args, std::initializer_list<std::string> forms);

} // namespace Quorvant::DriParam
