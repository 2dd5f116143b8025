#include "postprocessor/driparam/ScriptHandle.h"

#include "postprocessor/driparam/ScriptTypeTable.h"

namespace Quorvant::DriParam {

namespace {
// The context of every capsule of ours: tells them apart from any other capsule of the same name.
const char g_handleTag = 0;
// How deep "this" is followed: deep enough for proxies of proxies, bounded against cycles.
constexpr int MaxUnwrap = 32;

ScriptHandle* OwnHandle(PyObject* o)
{
    if (!PyCapsule_CheckExact(o) || PyCapsule_GetContext(o) != &g_handleTag)
        return nullptr;
    auto* h = static_cast<ScriptHandle*>(PyCapsule_GetPointer(o, PyCapsule_GetName(o)));
    if (h == nullptr)
        PyErr_Clear();
    return h;
}
} // namespace

void ScriptHandle::DestroyCapsule(PyObject* capsule)
{
    delete static_cast<ScriptHandle*>(PyCapsule_GetPointer(capsule, PyCapsule_GetName(capsule)));
}

PyObject* ScriptHandle::NewRaw(const ScriptType& type, std::shared_ptr<void> object)
{
    auto* h = new ScriptHandle(type, std::move(object));
    PyObject* capsule = PyCapsule_New(h, type.declared, &ScriptHandle::DestroyCapsule);
    if (capsule == nullptr) {
        delete h;
        throw PythonErrorSet();
    }
    if (PyCapsule_SetContext(capsule, const_cast<char*>(&g_handleTag)) != 0) {
        Py_DECREF(capsule);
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
        if (ScriptHandle* h = OwnHandle(o)) {
            Py_XDECREF(holder);
            holder = o;
            return h;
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
