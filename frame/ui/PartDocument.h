#pragma once
// The document of a part in the main program: the part item it edits (the part with the CAM
// data set chosen for it) and, once the part is stored, the data-center item that names it.
//
// Every operation that gives the document its part shows it in the document's part views.
// An operation that fails leaves the document as it was, tells the user through the message
// sink (naming the file), and writes nothing: the caller then closes the document. The
// document is modified while its part item is (an edit of the part, its geometry or its CAM
// data set since it was built, loaded or saved), and closing it then asks whether to save.
#include "basedata/DataItem.h"
#include "basedata/FolderNode.h"
#include "frame/ui/COrvaneDoc.h"
#include "part/Loop2PartPresenter.h"
#include "part/PartItem.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

namespace Quorvant {

class DrawingReadTask;

class PartDocument : public COrvaneDoc {
public:
    // The task name of the document's warnings in the event log.
    static constexpr char const* LogTaskName = "Part document";
    // "New Part": the name of an empty part.
    static constexpr int NewPartName = 13520;

    // Where a save goes: the folder and the name of the data item; no folder when cancelled.
    struct SaveTarget {
        FolderNodePtr folder;
        std::string name;
    };

    // An empty part with a CAM data set of the default configuration, not stored yet.
    bool InitNewDocument() override;
    // Builds the part from a DXF/DWG drawing: its patterns, loops and a CAM data set of the
    // default configuration. False after the reader's error naming the file.
    bool ImportDrawing(const std::string& file);
    // The same with a CAM data set of the configuration (-1: the default one).
    bool ImportDrawing(const std::string& file, int64_t configID);
    // The drawing read into a part named after the file (no CAM data set yet); empty after the
    // reader's error naming the file, or when the user cancelled. In a program the read runs
    // on a worker under the progress dialog, which shows once it takes more than
    // ReadDialogDelay. With parts, the candidate parts of "Part Recognition" are found on the
    // worker too and handed back there.
    static PartPtr ReadDrawing(const std::string& file, Loop2PartPresenter* parts = nullptr);
    static constexpr std::chrono::milliseconds ReadDialogDelay{500};
    // Runs a drawing's read task under the progress dialog titled "New part from dxf/dwg file"
    // (shown after ReadDialogDelay), then shows the boxes its building raised.
    static void RunDrawingRead(const boost::shared_ptr<DrawingReadTask>& task);
    // A part built elsewhere (a new part's dialog, a part of an assembly drawing), not stored
    // yet, with its first CAM data set or a new one of the configuration (-1: the default).
    virtual bool InitFromPart(const PartPtr& part, int64_t configID = -1);
    // The stored part of the item (its data id names its part file) with its first CAM data
    // set; false after the message naming a file that is missing or cannot be read.
    bool LoadDataItem(const DataItem& item) override;
    // The first save stores a new part in the folder and under the name that the chooser
    // gives; later saves rewrite the stored part. False when cancelled or failed (the reason
    // of a failure is in the event log).
    bool SaveDocument() override;
    // Stores the part as a new data item (a copy with ids of its own when the part is stored
    // already; the document stays on its own part then).
    bool SaveDocumentAs() override;

    // Goes on with the part's CAM data set of the id; false (nothing changes) when it has none.
    bool SelectCamData(int64_t camDataID);
    // A new CAM data set of the configuration, with the features of every loop, added to the
    // part; the document goes on with it (modified). False when nothing is added: no part, or
    // CanAddCamData says no.
    bool AddCamData(int64_t configID);
    // A stored part keeps the sets it has in its file, and its save stores the set it goes on
    // with: one added set at a time, then, until the part is saved. A part never saved stores
    // all its sets and takes any number.
    bool CanAddCamData() const;

    // Takes the part item to show (shared: the sender keeps its own reference).
    virtual void SetPartItem(PartItemPtr item) { m_partItem = std::move(item); }
    PartItemPtr GetPartItem() const { return m_partItem; }
    // The data-center item of the stored part; empty before the first save.
    DataItemPtr GetDataItem() const { return m_dataItem; }

    // The default configuration of the expert library; -1 when there is none.
    static int64_t DefaultConfigID();

protected:
    bool ContentModified() const override { return m_partItem && m_partItem->IsModified(); }
    std::string SaveName() const override;

private:
    // Takes the part item and the item, names the document after the part and shows it.
    void Show(PartItemPtr item, DataItemPtr stored);
    // Where to save the part of the proposed name, asked with the "Save Data" dialog over the
    // data-center tree; no folder when cancelled. An empty name keeps the proposed one.
    static SaveTarget ChooseTarget(const std::string& proposedName);

    PartItemPtr m_partItem;
    DataItemPtr m_dataItem;
    // A set added to the stored part and not saved yet.
    bool m_unsavedSet = false;

    wxDECLARE_DYNAMIC_CLASS(PartDocument);
};

} // namespace Quorvant
