#pragma once
// The import and export of expert library items on the expert library page. An imported item
// and its machine always land as new entries: a machine or item whose id exists here is
// replaced by a clone, a clashing name gets "_" and the first free number, and the item's
// tool condition values and NC values are moved to the types of the machine it is saved with.
#include "views/IExpertLibParts.h"
#include "views/ILibViewHost.h"
#include "views/LibConnections.h"

namespace Quorvant {

class ExpertLibExchange {
public:
    static constexpr int DefaultExtText = 21014;
    static constexpr int FilterText = 21027;
    static constexpr int ExportedText = 21054;
    static constexpr int ReservedText = 21056;
    // Asked before a machine that brings a driver package is saved ("%s": the machine).
    static constexpr int DriverQuestionText = 21067;
    // Shown when an import could not be saved whole (nothing of it is kept).
    static constexpr int ImportNotSavedCode = 61733;

    // The file dialog, the file read, the item and its machine saved, and the item appended to
    // the tree and selected. True when an item was added.
    static bool ImportExpertLibItem(IExpertLibTree& tree, ILibViewHost& host, const LibConnections& conns);
    // The selected item written to a file the user chooses. True on success.
    static bool ExportExpertLibItem(IExpertLibTree& tree, ILibViewHost& host, const LibConnections& conns);

    // Ids, names, binding and saving of an item read from a file, without the dialog and the
    // tree. The item as saved, or empty when nothing was saved.
    static ExpertLibItemPtr AddImportedItem(const ExpertLibItemPtr& imported, ILibViewHost& host,
                                            const LibConnections& conns);
};

} // namespace Quorvant
