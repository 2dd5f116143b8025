/*
 * Builds a Python module from a static function table and turns C++ failures into Python
 * exceptions at its border. Table is built first, Definitions derives one PyMethodDef per entry in
 * the same order, and Fill pairs the two by index to create the function objects. A call then
 * reaches CallEntry, or an entry's direct function, with the entry in a capsule as self. Wrap goes
 * the other way and hands a host structure to the script as a handle.
 */
#include "postprocessor/driparam/DriParamModule.h"

#include "postprocessor/driparam/ScriptHandle.h"
#include "postprocessor/driparam/ScriptTypeTable.h"
#include "postprocessor/driparam/ScriptTypes.h"
#include "postprocessor/driparam/StructFunctions.h"
#include "postprocessor/driparam/VectorFunctions.h"
#include "postprocessor/driparam/VectorIterator.h"

#include <new>
#include <stdexcept>

namespace Quorvant {

using namespace DriParam;

namespace {

// "SWIG_PyInstanceMethod_New": the one function that takes a single object.
PyObject* InstanceMethodNew(PyObject*, PyObject* function) { return PyInstanceMethod_New(function); }

const FunctionTable& Table()
{
    // Built once, at first use, and not changed afterwards. Definitions and the capsules keep
    // pointers into its entries, so adding an entry later could move them and leave those pointers
    // dangling.
    static const FunctionTable table = [] {
        FunctionTable t;
        // The null implementation marks the one entry that bypasses CallEntry: it gets METH_O and
        // no capsule.
        t.Add("SWIG_PyInstanceMethod_New", nullptr, "SWIG_PyInstanceMethod_New(function) -> instance method");
        VectorIterator::AddFunctions(t);
        VectorFunctions<std::string>::AddFunctions(t);
        VectorFunctions<int32_t>::AddFunctions(t);
        VectorFunctions<double>::AddFunctions(t);
        StructFunctions::AddFunctions(t);
        return t;
    }();
    return table;
}

// The method definitions live as long as the process: a function object points at its own.
const std::vector<PyMethodDef>& Definitions()
{
    static const std::vector<PyMethodDef> defs = [] {
        std::vector<PyMethodDef> d;
        for (const FunctionEntry& e : Table().Entries()) {
            // The flag must match the function's real signature, because the casts hide a mismatch
            // from the compiler: METH_O passes one object, METH_FASTCALL an array and a count.
            if (e.impl == nullptr)
                d.push_back({e.name.c_str(), reinterpret_cast<PyCFunction>(&InstanceMethodNew), METH_O, e.doc.c_str()});
            else
                d.push_back({e.name.c_str(),
                             reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(e.direct != nullptr ? e.direct : &CallEntry)),
                             METH_FASTCALL, e.doc.c_str()});
        }
        return d;
    }();
    return defs;
}

} // namespace

// Every function of the table but the first: its entry arrives as the function's self, the
// positional arguments as the interpreter's vector (no tuple is made per call; keywords are
// refused as for a function of one positional tuple). No C++ exception leaves it.
PyObject* DriParam::CallEntry(PyObject* self, PyObject* const* args, Py_ssize_t count)
{
    // self is the capsule Fill gave the function: unnamed, so no name is compared per call.
    auto* entry = static_cast<const FunctionEntry*>(PyCapsule_GetPointer(self, nullptr));
    // PyCapsule_GetPointer has already set the exception.
    if (entry == nullptr)
        return nullptr;
    // The handlers run from specific to general: bad_alloc and length_error derive from
    // std::exception and would be swallowed by its handler if that came first.
    try {
        return entry->impl(ScriptArgs(entry->name.c_str(), args, count));
    } catch (const ScriptError& e) {
        // An empty message raises the type without a value instead of with an empty string.
        if (*e.what() != '\0')
            PyErr_SetString(e.Type(), e.what());
        else
            PyErr_SetNone(e.Type());
    } catch (const PythonErrorSet&) {
        // Returning null with no exception set is itself an error to the interpreter, so one is
        // supplied.
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_SystemError, "a Python call failed without an exception");
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::length_error& e) {
        // A standard container throws this when asked to grow beyond its maximum size, hence the
        // memory error.
        PyErr_SetString(PyExc_MemoryError, e.what());
    } catch (const std::exception& e) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
    } catch (...) {
        PyErr_SetString(PyExc_SystemError, "unknown C++ exception");
    }
    return nullptr;
}

std::vector<std::string> DriParamModule::FunctionNames()
{
    std::vector<std::string> names;
    for (const FunctionEntry& e : Table().Entries())
        names.push_back(e.name);
    return names;
}

bool DriParamModule::Fill(PyObject* module)
{
    const std::vector<FunctionEntry>& entries = Table().Entries();
    const std::vector<PyMethodDef>& defs = Definitions();
    PyObject* moduleName = PyModule_GetNameObject(module);
    if (moduleName == nullptr)
        return false;
    bool ok = true;
    for (size_t i = 0; i < entries.size() && ok; ++i) {
        PyObject* self = nullptr;
        if (entries[i].impl != nullptr) {
            // The capsule has no destructor, since the entry belongs to the static table. The
            // const_cast only meets the C signature; CallEntry reads the entry as const.
            self = PyCapsule_New(const_cast<FunctionEntry*>(&entries[i]), nullptr, nullptr);
            ok = self != nullptr;
        }
        PyObject* function = ok ? PyCFunction_NewEx(const_cast<PyMethodDef*>(&defs[i]), self, moduleName) : nullptr;
        // The function object holds its own reference to self, so ours is dropped whether or not
        // creation succeeded; self is null for the entry without an implementation.
        Py_XDECREF(self);
        // PyModule_AddObjectRef does not steal the reference, so it is released below on success
        // and failure alike.
        ok = function != nullptr && PyModule_AddObjectRef(module, entries[i].name.c_str(), function) == 0;
        Py_XDECREF(function);
    }
    Py_DECREF(moduleName);
    // The type table is installed only once every function is in place; after a failure the loop
    // has stopped and the exception is still set.
    return ok && ScriptTypeTable::Install();
}

long DriParamModule::OwnersOfAnUnheldHandle(PyObject* handle) { return ScriptHandle::OwnersOfAnUnheldHandle(handle); }

template <class S>
PyObject* DriParamModule::Wrap(const std::shared_ptr<S>& structure)
{
    // Called from host code that expects a null result, so these two exceptions become one; for
    // PythonErrorSet the Python exception is already there.
    try {
        return ScriptHandle::NewObject(ScriptTypeOf<S>(), structure);
    } catch (const PythonErrorSet&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return PyErr_NoMemory();
    }
}

#define QV_DRIPARAM_INSTANTIATE_WRAP(S) template PyObject* DriParamModule::Wrap<S>(const std::shared_ptr<S>&);
// The body of Wrap is visible only here, so other sources can link it just for the types
// instantiated by this list. A structure added to QV_DRIPARAM_STRUCTS is covered automatically.
QV_DRIPARAM_STRUCTS(QV_DRIPARAM_INSTANTIATE_WRAP)
#undef QV_DRIPARAM_INSTANTIATE_WRAP

} // namespace Quorvant
