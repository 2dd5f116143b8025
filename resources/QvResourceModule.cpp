// The resource module's one entry point: a binary search in the table of the kind asked for.
#include "resources/ResourceTables.h"

namespace {

using Quorvant::ResourceData::Table;

// Picks the table for a resource kind, so that the lookup can bisect it by id and return a pointer
// into it. An unknown kind gives an empty table, which the search then treats like a missing id.
Table TableOf(int kind)
{
    using namespace Quorvant::ResourceData;
    switch (kind) {
    case QV_RES_VERSION: return Versions();
    case QV_RES_STRING: return Strings();
    case QV_RES_DIALOG: return Dialogs();
    case QV_RES_MENU: return Menus();
    case QV_RES_ACCEL: return Accelerators();
    case QV_RES_TOOLBAR: return Toolbars();
    case QV_RES_BITMAP: return Bitmaps();
    case QV_RES_ICON: return Icons();
    case QV_RES_CURSOR: return Cursors();
    case QV_RES_ANIMATION: return Animations();
    case QV_RES_DIALOG_HINTS: return DialogHints();
    default: return {nullptr, 0};
    }
}

} // namespace

extern "C" const QvResRecord* QvResourceLookup(int kind, int id)
{
    const Table t = TableOf(kind);
    unsigned lo = 0, hi = t.count;
    while (lo < hi) {
        const unsigned mid = lo + (hi - lo) / 2;
        if (t.records[mid].id < id)
            lo = mid + 1;
        else
            hi = mid;
    }
    // lo is now the first record whose id is not below the wanted one, or t.count. With ids 3, 5,
    // 9 and id 5, hi drops to 1, then lo rises to 1. A record without data counts as absent.
    return lo < t.count && t.records[lo].id == id && t.records[lo].data ? &t.records[lo] : nullptr;
}
