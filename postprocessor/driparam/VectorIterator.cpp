/*
 * Moves, compares and reads positions in a list, and exposes these operations to Python as a table
 * of functions. A script call checks its argument count, turns its handles into iterators through
 * Take, and then works through Move, Value or DistanceTo, which hold the range and overflow rules.
 * Functions that move in place return the same script object with a new reference, while copying
 * and arithmetic wrap a fresh iterator through New. Failures leave as ScriptError, or through
 * OverloadFail where a function has several argument forms.
 */
#include "postprocessor/driparam/VectorIterator.h"

#include "postprocessor/driparam/HandleFunctions.h"
#include "postprocessor/driparam/ScriptHandle.h"
#include "postprocessor/driparam/ScriptTypes.h"

namespace Quorvant::DriParam {

void VectorIterator::Move(Py_ssize_t n)
{
    // The result goes into a local first, so an overflow throws with pos untouched. A reverse
    // iterator moves on by lowering pos: from 5, n = 2 gives 3, where a forward one gives 7. There
    // is no check against the list's size here; a position outside the list is allowed until Value
    // reads it.
    Py_ssize_t moved = 0;
    bool overflow = reverse ? __builtin_sub_overflow(pos, n, &moved) : __builtin_add_overflow(pos, n, &moved);
    if (overflow)
        throw ScriptError(PyExc_OverflowError, "iterator moved out of range");
    pos = moved;
}

PyObject* VectorIterator::Value() const
{
    // For a reverse iterator at pos 0 the index is -1, which is its end; a forward one ends at
    // index equal to size. Both give StopIteration, as does a position left behind by a list that
    // has shrunk.
    Py_ssize_t index = Index();
    if (list == nullptr || index < 0 || index >= access->size(list.get()))
        throw ScriptError(PyExc_StopIteration, "");
    return access->value(list.get(), index);
}

Py_ssize_t VectorIterator::DistanceTo(const VectorIterator& other) const
{
    // SameList also compares direction, so a forward and a reverse iterator over one list are
    // refused here too.
    if (!SameList(other))
        throw ScriptError(PyExc_ValueError, "iterators of different containers");
    Py_ssize_t distance = 0;
    // The operands swap with the direction, so the count is positive when other lies further on:
    // forward from 2 to 5 is 3, and reverse from 5 to 2 is 3 as well.
    if (reverse ? __builtin_sub_overflow(pos, other.pos, &distance) : __builtin_sub_overflow(other.pos, pos, &distance))
        throw ScriptError(PyExc_OverflowError, "iterators too far apart");
    return distance;
}

PyObject* VectorIterator::New(const VectorIterator& it)
{
    // The new object holds its own copy of the position but shares ownership of the list, so
    // moving one iterator leaves the other where it was.
    return ScriptHandle::NewObject(ScriptTypeOf<VectorIterator>(), std::make_shared<VectorIterator>(it));
}

namespace {

const ScriptType& IterType() { return ScriptTypeOf<VectorIterator>(); }

void Take(const ScriptArgs& args, Py_ssize_t position, HandleArg<VectorIterator>& out)
{
    TakeHandle(args, position, IterType(), out);
}

PyObject* Self(const ScriptArgs& args)
{
    PyObject* self = args.At(1);
    // The caller receives a reference of its own to the argument, so the object returned is the
    // very one passed in.
    Py_INCREF(self);
    return self;
}

PyObject* DeleteIterator(const ScriptArgs& args) { return DeleteHandle(args, IterType()); }

PyObject* ValueFn(const ScriptArgs& args)
{
    args.Expect(1);
    HandleArg<VectorIterator> it;
    Take(args, 1, it);
    return it->Value();
}

// incr and decr: (it) or (it, size_t n); both return the iterator itself.
PyObject* Step(const ScriptArgs& args, bool forward, const char* name)
{
    const std::string forms[2] = {std::string("swig::SwigPyIterator::") + name + "(size_t)",
                                  std::string("swig::SwigPyIterator::") + name + "()"};
    Py_ssize_t n = 1;
    // The count is tested first, so At(1) is reached only when there is an argument to look at.
    bool ok = (args.Count() == 1 || args.Count() == 2) && IsHandleOf(args.At(1), IterType());
    // A negative n counts as a mismatch, as size_t would have it. This also keeps the negation in
    // Move below from overflowing.
    if (ok && args.Count() == 2)
        ok = ToSsize(args.At(2), n) && n >= 0;
    if (!ok)
        OverloadFail(args, {forms[0], forms[1]});
    HandleArg<VectorIterator> it;
    Take(args, 1, it);
    it->Move(forward ? n : -n);
    return Self(args);
}

PyObject* Incr(const ScriptArgs& args) { return Step(args, true, "incr"); }
PyObject* Decr(const ScriptArgs& args) { return Step(args, false, "decr"); }

PyObject* Distance(const ScriptArgs& args)
{
    args.Expect(2);
    HandleArg<VectorIterator> it, other;
    Take(args, 1, it);
    Take(args, 2, other);
    return Checked(PyLong_FromSsize_t(it->DistanceTo(*other)));
}

bool Equal(const ScriptArgs& args)
{
    args.Expect(2);
    HandleArg<VectorIterator> it, other;
    Take(args, 1, it);
    Take(args, 2, other);
    // Iterators that cannot be compared raise ValueError, so __ne__ raises as well instead of
    // answering True.
    if (!it->SameList(*other))
        throw ScriptError(PyExc_ValueError, "iterators of different containers");
    return it->pos == other->pos;
}

PyObject* EqualFn(const ScriptArgs& args) { return NewBool(Equal(args)); }
PyObject* NotEqualFn(const ScriptArgs& args) { return NewBool(!Equal(args)); }

PyObject* Copy(const ScriptArgs& args)
{
    args.Expect(1);
    HandleArg<VectorIterator> it;
    Take(args, 1, it);
    return VectorIterator::New(*it);
}

PyObject* Next(const ScriptArgs& args)
{
    args.Expect(1);
    HandleArg<VectorIterator> it;
    Take(args, 1, it);
    // The element is read before the move, so at the end StopIteration leaves the iterator in
    // place. Once a value was found, one step on cannot overflow.
    PyObject* value = it->Value();
    it->Move(1);
    return value;
}

PyObject* Previous(const ScriptArgs& args)
{
    args.Expect(1);
    HandleArg<VectorIterator> it;
    Take(args, 1, it);
    // The step is tried on a copy and the position is taken over only once the element was read.
    // At the start of the list, forward pos 0 becomes -1 in the copy, Value throws, and the
    // iterator stays at 0.
    VectorIterator before = *it;
    before.Move(-1);
    PyObject* value = before.Value();
    it->pos = before.pos;
    return value;
}

Py_ssize_t Amount(const ScriptArgs& args, Py_ssize_t position)
{
    return args.Ssize(position, "ptrdiff_t");
}

PyObject* Advance(const ScriptArgs& args)
{
    args.Expect(2);
    HandleArg<VectorIterator> it;
    Take(args, 1, it);
    // A negative amount moves back, so this serves both advance and __iadd__.
    it->Move(Amount(args, 2));
    return Self(args);
}

PyObject* InPlaceSubtract(const ScriptArgs& args)
{
    args.Expect(2);
    HandleArg<VectorIterator> it;
    Take(args, 1, it);
    Py_ssize_t n = Amount(args, 2);
    // The smallest Py_ssize_t has no positive counterpart, so it is refused before the negation.
    if (n == PY_SSIZE_T_MIN)
        throw ScriptError(PyExc_OverflowError, "iterator moved out of range");
    it->Move(-n);
    return Self(args);
}

PyObject* Add(const ScriptArgs& args)
{
    args.Expect(2);
    HandleArg<VectorIterator> it;
    Take(args, 1, it);
    VectorIterator moved = *it;
    moved.Move(Amount(args, 2));
    return VectorIterator::New(moved);
}

// (it, ptrdiff_t n): a new iterator n back; (it, other): it - other.
PyObject* Subtract(const ScriptArgs& args)
{
    Py_ssize_t n = 0;
    if (args.Count() == 2 && IsHandleOf(args.At(1), IterType())) {
        // The second argument's type picks the form: a handle is tried before a number.
        if (IsHandleOf(args.At(2), IterType())) {
            HandleArg<VectorIterator> it, other;
            Take(args, 1, it);
            Take(args, 2, other);
            // DistanceTo counts from its object to its argument, so the roles are swapped to get
            // it - other: with it at 5 and other at 2, both forward, the result is 3.
            return Checked(PyLong_FromSsize_t(other->DistanceTo(*it)));
        }
        // Here the smallest value falls through to the overload error, unlike __isub__, which
        // raises OverflowError.
        if (ToSsize(args.At(2), n) && n != PY_SSIZE_T_MIN) {
            HandleArg<VectorIterator> it;
            Take(args, 1, it);
            VectorIterator moved = *it;
            moved.Move(-n);
            return VectorIterator::New(moved);
        }
    }
    OverloadFail(args, {"swig::SwigPyIterator::operator -(ptrdiff_t) const",
                        "swig::SwigPyIterator::operator -(swig::SwigPyIterator const &) const"});
}

PyObject* RegisterIterator(const ScriptArgs& args) { return RegisterClass(args, IterType()); }

} // namespace

void VectorIterator::AddFunctions(FunctionTable& table)
{
    // Some names share one function: next with __next__, advance with __iadd__, and equal with
    // __eq__, so a change to one reaches both.
    table.Add("delete_SwigPyIterator", &DeleteIterator, "delete_SwigPyIterator(SwigPyIterator self)");
    table.Add("SwigPyIterator_value", &ValueFn, "SwigPyIterator_value(SwigPyIterator self) -> element");
    table.Add("SwigPyIterator_incr", &Incr, "SwigPyIterator_incr(SwigPyIterator self, size_t n=1) -> SwigPyIterator");
    table.Add("SwigPyIterator_decr", &Decr, "SwigPyIterator_decr(SwigPyIterator self, size_t n=1) -> SwigPyIterator");
    table.Add("SwigPyIterator_distance", &Distance, "SwigPyIterator_distance(SwigPyIterator self, SwigPyIterator x) -> ptrdiff_t");
    table.Add("SwigPyIterator_equal", &EqualFn, "SwigPyIterator_equal(SwigPyIterator self, SwigPyIterator x) -> bool");
    table.Add("SwigPyIterator_copy", &Copy, "SwigPyIterator_copy(SwigPyIterator self) -> SwigPyIterator");
    table.Add("SwigPyIterator_next", &Next, "SwigPyIterator_next(SwigPyIterator self) -> element");
    table.Add("SwigPyIterator___next__", &Next, "SwigPyIterator___next__(SwigPyIterator self) -> element");
    table.Add("SwigPyIterator_previous", &Previous, "SwigPyIterator_previous(SwigPyIterator self) -> element");
    table.Add("SwigPyIterator_advance", &Advance, "SwigPyIterator_advance(SwigPyIterator self, ptrdiff_t n) -> SwigPyIterator");
    table.Add("SwigPyIterator___eq__", &EqualFn, "SwigPyIterator___eq__(SwigPyIterator self, SwigPyIterator x) -> bool");
    table.Add("SwigPyIterator___ne__", &NotEqualFn, "SwigPyIterator___ne__(SwigPyIterator self, SwigPyIterator x) -> bool");
    table.Add("SwigPyIterator___iadd__", &Advance, "SwigPyIterator___iadd__(SwigPyIterator self, ptrdiff_t n) -> SwigPyIterator");
    table.Add("SwigPyIterator___isub__", &InPlaceSubtract, "SwigPyIterator___isub__(SwigPyIterator self, ptrdiff_t n) -> SwigPyIterator");
    table.Add("SwigPyIterator___add__", &Add, "SwigPyIterator___add__(SwigPyIterator self, ptrdiff_t n) -> SwigPyIterator");
    table.Add("SwigPyIterator___sub__", &Subtract, "SwigPyIterator___sub__(SwigPyIterator self, ptrdiff_t n | SwigPyIterator x)");
    table.Add("SwigPyIterator_swigregister", &RegisterIterator, "SwigPyIterator_swigregister(cls)");
}

} // namespace Quorvant::DriParam
