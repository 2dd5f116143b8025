#pragma once
// The script module "_DriParam": its function table and how a module object is filled from it,
// and the host's side, which hands its own structures to a driver. The module is registered in
// every embedded interpreter (inittab) and built as a standalone extension from the same code.
#include "postprocessor/driparam/DriParamTypes.h"

#include <Python.h>

#include <memory>
#include <string>
#include <vector>

namespace Quorvant {

class DriParamModule {
public:
    static constexpr const char* Name = "_DriParam";

    // The names of the module's 258 functions in table order.
    static std::vector<std::string> FunctionNames();
    // Fills a new module object: the functions in table order and the type table in
    // "swig_runtime_data4.type_pointer". False with a Python exception set.
    static bool Fill(PyObject* module);

    // The host's structure as a driver receives it: an instance of the class registered for its
    // type (its "this" set to the handle), or the raw handle when none is. The handle shares
    // the structure, so a driver that keeps it reads valid data; deleting it in the script
    // frees nothing of the host's. A new reference; null with the Python exception set when
    // Python fails. Needs the module in the running interpreter.
    template <class S>
    static PyObject* Wrap(const std::shared_ptr<S>& structure);
    // The owners of a structure that a raw handle Wrap made accounts for (itself and the
    // handles of members it keeps) while the script holds neither it nor any of them; 0
    // otherwise (and for an instance of a registered class), so that the host can tell
    // whether it alone holds the structure.
    static long OwnersOfAnUnheldHandle(PyObject* handle);
};

} // namespace Quorvant
