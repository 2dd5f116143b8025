/*
 * Implements the steps that the functions of every script type share, each taking the call's
 * arguments and reporting failure by throwing, so that CallEntry can raise the Python exception.
 */
#include "postprocessor/driparam/HandleFunctions.h"

#include "postprocessor/driparam/FunctionTable.h"
#include "postprocessor/driparam/ScriptHandle.h"
#include "postprocessor/driparam/ScriptTypeTable.h"

namespace Quorvant::DriParam {

PyObject* DeleteHandle(const ScriptArgs& args, const ScriptType& type)
{
    args.Expect(1);
    HandleArg<char> self; // any type: only the handle is used
    TakeHandle(args, 1, type, self);
    // Acts on the handle rather than on the structure, which is why the char placeholder type is
    // enough.
    self.handle->Release();
    return NewNone();
}

PyObject* RegisterClass(const ScriptArgs& args, const ScriptType& type)
{
    args.Expect(1);
    ScriptTypeTable* table = ScriptTypeTable::Current();
    // Checked at each call, because the current table can be absent even while this function is
    // still callable.
    if (table == nullptr)
        throw ScriptError(PyExc_RuntimeError, "the module's type table is gone");
    table->Register(type, args.At(1));
    return NewNone();
}

void OverloadFail(const ScriptArgs& args, std::initializer_list<std::string> forms)
{
    std::string text = "Wrong number of arguments for overloaded function '" + std::string(args.Function()) +
                       "'.\n  Possible C/C++ prototypes are:\n";
    // Each form gets its own line, indented by four spaces, in the order given.
    for (const std::string& form : forms)
        text += "    " + form + "\n";
    throw ScriptError(PyExc_NotImplementedError, text);
}

} // namespace Quorvant::DriParam
