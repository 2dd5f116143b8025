#include "postprocessor/driparam/ScriptHandle.h"

#include "postprocessor/driparam/ScriptTypeTable.h"

#include <new>

namespace Quorvant::DriParam {

namespace {
// How deep "this" is followed: deep enough for proxies of proxies, bounded against cycles.
constexpr int MaxUnwrap = 32;
} // namespace

// A capsule of ours is told from any other by its destructor, which no other code can give a
// capsule; the handle travels in its context, so finding it compares no names.
ScriptHandle* ScriptHandle::Own(PyObject* o)
{
    if (!PyCapsule_CheckExact(o) || PyCapsule_GetDestructor(o) != &ScriptHandle::DestroyCapsule)
        return nullptr;
    return static_cast<ScriptHandle*>(PyCapsule_GetContext(o));
}

void ScriptHandle::DestroyCapsule(PyObject* capsule) { delete static_cast<ScriptHandle*>(PyCapsule_GetContext(capsule)); }

void* ScriptHandle::operator new(size_t size)
{
    void* p = PyMem_Malloc(size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void ScriptHandle::operator delete(void* p) { PyMem_Free(p); }

PyObject* ScriptHandle::NewRaw(const ScriptType& type, std::shared_ptr<void> object)
{
    auto* h = new ScriptHandle(type, std::move(object));
    // The pointer is the handle too (a capsule needs one); the name shows the declared type.
    PyObject* capsule = PyCapsule_New(h, type.declared, &ScriptHandle::DestroyCapsule);
    if (capsule == nullptr) {
        delete h;
        throw PythonErrorSet();
    }
    if (PyCapsule_SetContext(capsule, h) != 0) {
        PyCapsule_SetDestructor(capsule, nullptr);
        Py_DECREF(capsule);
        delete h;
        throw PythonErrorSet();
    }
    return capsule;
}

PyObject* ScriptHandle::NewObject(const ScriptType& type, std::shared_ptr<void> object)
{
    PyObject* raw = NewRaw(type, std::move(object));
    ScriptTypeTable* table = ScriptTypeTable::Current();
    PyObject* cls = table != nullptr ? table->ClassFor(type) : nullptr;
    if (cls == nullptr)
        return raw;
    Py_INCREF(cls); // registration may change while __new__ runs
    PyObject* instance = PyObject_CallMethod(cls, "__new__", "O", cls);
    Py_DECREF(cls);
    if (instance == nullptr || PyObject_SetAttrString(instance, "this", raw) != 0) {
        Py_XDECREF(instance);
        Py_DECREF(raw);
        throw PythonErrorSet();
    }
    Py_DECREF(raw);
    return instance;
}

ScriptHandle* ScriptHandle::Find(PyObject* o, PyObject*& holder)
{
    Py_INCREF(o);
    for (int depth = 0; depth < MaxUnwrap; ++depth) {
        if (ScriptHandle* h = Own(o)) {
            Py_XDECREF(holder);
            holder = o;
            return h;
        }
        // A built-in value (a list of rows, a number, a text) has no "this" and cannot be
        // given one: asking would raise and clear an AttributeError on every call.
        if (o == Py_None || PyList_CheckExact(o) || PyTuple_CheckExact(o) || PyUnicode_CheckExact(o) ||
            PyLong_CheckExact(o) || PyFloat_CheckExact(o) || PyBool_Check(o) || PyBytes_CheckExact(o)) {
            Py_DECREF(o);
            return nullptr;
        }
        PyObject* inner = PyObject_GetAttrString(o, "this");
        Py_DECREF(o);
        if (inner == nullptr) {
            PyErr_Clear();
            return nullptr;
        }
        o = inner;
    }
    Py_DECREF(o);
    return nullptr;
}

bool IsHandleOf(PyObject* o, const ScriptType& type)
{
    PyObject* holder = nullptr;
    ScriptHandle* h = ScriptHandle::Find(o, holder);
    bool match = h != nullptr && &h->Type() == &type && h->Object();
    Py_XDECREF(holder);
    return match;
}

} // namespace Quorvant::DriParam
