#pragma once
// The tables behind the module's lookup: one per kind, each sorted by id. The string, dialog,
// menu and image tables are generated at build time from resources/data and resources/images;
// the small ones are written out in their own sources.
#include "foundation/utility/QvResourceApi.h"

namespace Quorvant::ResourceData {

struct Table {
    const QvResRecord* records;
    unsigned count;
};

Table Versions();
Table Strings();
Table Dialogs();
Table Menus();
Table Accelerators();
Table Toolbars();
Table Bitmaps();
Table Icons();
Table Cursors();
Table Animations();
Table DialogHints();

} // namespace Quorvant::ResourceData
