#include "postprocessor/driparam/StructFunctions.h"

#include "postprocessor/driparam/HandleFunctions.h"
#include "postprocessor/driparam/ScriptHandle.h"
#include "postprocessor/driparam/ScriptTypeTable.h"
#include "postprocessor/driparam/ScriptTypes.h"

#include <type_traits>

namespace Quorvant::DriParam {

namespace {

template <class F>
constexpr bool IsReferenceField = std::is_same_v<F, StrVector> || std::is_same_v<F, IntVector> ||
                                  std::is_same_v<F, DoubleVector> || std::is_same_v<F, PtParam>;

template <class S, class F, F S::*M>
PyObject* Get(const ScriptArgs& args)
{
    args.Expect(1);
    HandleArg<S> self;
    TakeHandle(args, 1, ScriptTypeOf<S>(), self);
    const F& field = (*self).*M;
    if constexpr (std::is_same_v<F, int32_t>)
        return FromInt32(field);
    else if constexpr (std::is_same_v<F, int64_t>)
        return Checked(PyLong_FromLongLong(field));
    else if constexpr (std::is_same_v<F, double>)
        return FromDouble(field);
    else if constexpr (std::is_same_v<F, std::string>)
        return FromUtf8(field);
    else {
        static_assert(IsReferenceField<F>);
        // A reference to the member itself, sharing the structure's ownership: the raw
        // handle the structure's handle keeps, or, where a class is registered, a new
        // instance of it (the script may give an instance attributes of its own).
        std::shared_ptr<void> member(self.object, &((*self).*M));
        const ScriptTypeTable* table = ScriptTypeTable::Current();
        if (table != nullptr && table->ClassFor(ScriptTypeOf<F>()) != nullptr)
            return ScriptHandle::NewObject(ScriptTypeOf<F>(), std::move(member));
        return self.handle->Member(ScriptTypeOf<F>(), std::move(member));
    }
}

// The getter a driver calls at every row: a raw handle of a live structure, and a number or
// a member the structure's handle keeps (no class registered for it), read without holding the
// structure (nothing that runs here can run Python code that deletes it). Anything else,
// texts included, takes the full way.
template <class S, class F, F S::*M>
PyObject* DirectGet(PyObject* function, PyObject* const* args, Py_ssize_t count)
{
    if (count == 1) {
        const ScriptHandle* h = ScriptHandle::OfRaw(args[0]);
        if (h != nullptr && &h->Type() == &ScriptTypeOf<S>() && h->Object()) {
            const F& field = static_cast<const S*>(h->Object().get())->*M;
            if constexpr (std::is_same_v<F, int32_t>) {
                return PyLong_FromLong(field);
            } else if constexpr (std::is_same_v<F, int64_t>) {
                return PyLong_FromLongLong(field);
            } else if constexpr (std::is_same_v<F, double>) {
                return PyFloat_FromDouble(field);
            } else if constexpr (IsReferenceField<F>) {
                const ScriptTypeTable* table = ScriptTypeTable::Current();
                if (table == nullptr || table->ClassFor(ScriptTypeOf<F>()) == nullptr)
                    if (PyObject* kept = h->HeldMember(&field, ScriptTypeOf<F>()))
                        return kept;
            }
        }
    }
    return CallEntry(function, args, count);
}

template <class S, class F, F S::*M>
PyObject* Set(const ScriptArgs& args)
{
    args.Expect(2);
    HandleArg<S> self;
    TakeHandle(args, 1, ScriptTypeOf<S>(), self);
    F& field = (*self).*M;
    if constexpr (std::is_same_v<F, int32_t>)
        field = args.Int(2);
    else if constexpr (std::is_same_v<F, int64_t>)
        field = args.Int64(2);
    else if constexpr (std::is_same_v<F, double>)
        field = args.Double(2);
    else if constexpr (std::is_same_v<F, std::string>)
        field = args.Text(2);
    else {
        static_assert(IsReferenceField<F>);
        HandleArg<F> value;
        TakeHandle(args, 2, ScriptTypeOf<F>(), value);
        F copy = *value;
        field = std::move(copy);
    }
    return NewNone();
}

template <class S>
PyObject* New(const ScriptArgs& args)
{
    args.Expect(0);
    return ScriptHandle::NewRaw(ScriptTypeOf<S>(), std::make_shared<S>());
}

template <class S>
PyObject* Delete(const ScriptArgs& args)
{
    return DeleteHandle(args, ScriptTypeOf<S>());
}

template <class S>
PyObject* Register(const ScriptArgs& args)
{
    return RegisterClass(args, ScriptTypeOf<S>());
}

} // namespace

// The declared type of each kind, as the descriptions name it.
#define QV_DRIPARAM_DOC_Int "int"
#define QV_DRIPARAM_DOC_Int64 "long long"
#define QV_DRIPARAM_DOC_Double "double"
#define QV_DRIPARAM_DOC_Str "std::string"
#define QV_DRIPARAM_DOC_StrList "StrVector"
#define QV_DRIPARAM_DOC_IntList "IntVector"
#define QV_DRIPARAM_DOC_DoubleList "DoubleVector"
#define QV_DRIPARAM_DOC_Point "PtParam"

#define QV_DRIPARAM_FIELD_ENTRIES(S, f, kind)                                                                  \
    table.Add(#S "_" #f "_set", &Set<S, decltype(S::f), &S::f>, #S "_" #f "_set(" #S " self, " QV_DRIPARAM_DOC_##kind " " #f ")"); \
    table.Add(#S "_" #f "_get", &Get<S, decltype(S::f), &S::f>, #S "_" #f "_get(" #S " self) -> " QV_DRIPARAM_DOC_##kind, \
              &DirectGet<S, decltype(S::f), &S::f>);
#define QV_DRIPARAM_STRUCT_ENTRIES(S)                                        \
    QV_DRIPARAM_FIELDS_##S(QV_DRIPARAM_FIELD_ENTRIES)                        \
    table.Add("new_" #S, &New<S>, "new_" #S "() -> " #S);                    \
    table.Add("delete_" #S, &Delete<S>, "delete_" #S "(" #S " self)");       \
    table.Add(#S "_swigregister", &Register<S>, #S "_swigregister(cls)");

void StructFunctions::AddFunctions(FunctionTable& table)
{
    QV_DRIPARAM_STRUCTS(QV_DRIPARAM_STRUCT_ENTRIES)
}

} // namespace Quorvant::DriParam
