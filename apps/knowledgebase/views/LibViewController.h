#pragma once
// The window-free part shared by the three library pages of the knowledge-base program: the
// node kind on display, the save offer when the user leaves a node, the Save command with its
// message chosen by kind, the page shown per kind, the context menu per kind and the control
// colours. A page's controller derives from it and says what each kind means.
#include "views/ILibTree.h"
#include "views/ILibViewHost.h"

#include "utility/ColorRef.h"

#include <functional>
#include <string>
#include <vector>

namespace Quorvant {

// One entry of a context menu; a command of 0 is a separator.
struct LibMenuEntry {
    int textID = 0;
    int command = 0;
    bool operator==(const LibMenuEntry&) const = default;
};

enum class LibSaveResult {
    Unchanged, // nothing to save
    Declined,  // the user answered the save offer with No
    Saved,
    Failed,    // a write failed: the page keeps its changes
};

class LibViewController {
public:
    // The page background, and the static texts, group boxes and buttons drawn on it.
    static constexpr COLORREF BackgroundColour = RGB(239, 247, 253);
    // Whether a control of that window class keeps the colours of the base view (edits, combo
    // boxes and their lists, list boxes and trees, and a class that cannot be read).
    static bool KeepsOwnColours(const std::string& windowClass);

    // logTask: the string of the log's task name; saveFailedCode: the code shown when a write
    // failed.
    LibViewController(ILibTree& tree, ILibViewHost& host, int logTask, int saveFailedCode)
        : m_tree(tree), m_host(host), m_logTask(logTask), m_saveFailedCode(saveFailedCode)
    {
    }
    virtual ~LibViewController() = default;
    LibViewController(const LibViewController&) = delete;
    LibViewController& operator=(const LibViewController&) = delete;

    // The kind of the node on display; 0 until a node was first selected.
    int GetNodeKind() const { return m_nodeKind; }

    // The tree's selection moved from oldItem (0: none) to newItem: remember the kind, offer
    // to save the node left, place the page and show the new node.
    void OnSelectionChanged(LibTreeItem oldItem, LibTreeItem newItem);
    // Places the page of the kind on display (after a resize too); nothing before a node.
    void ShowNodePage();
    // Saves the page on display without asking and tells the outcome (the log and a box).
    void SaveCurrentPage();
    bool IsCurrentPageModified();
    // A right click: with an item hit (0: none) the item is selected first and its kind's
    // menu returned; nothing hit gives no menu and no selection change.
    std::vector<LibMenuEntry> OnRightClick(LibTreeItem hit);

    // Runs a command of the page's menus or buttons; false for a command it does not have.
    virtual bool OnCommand(int command) = 0;

    ILibTree& Tree() { return m_tree; }
    ILibViewHost& Host() { return m_host; }

protected:
    virtual LibSaveResult SaveNodePage(LibTreeItem item, bool ask) = 0;
    virtual bool IsNodeModified(LibTreeItem item) = 0;
    virtual void DisplayNode(LibTreeItem item) = 0;
    virtual std::vector<LibMenuEntry> MenuOfKind(int kind) const = 0;
    // The save question of a kind (0: none). A page's texts follow its question: the text of
    // "no changes" one after it, the text of "saved" two after it.
    virtual int QuestionOf(int kind) const { (void)kind; return 0; }
    // The string of the Save command's message for the node (0: no message); by default the
    // saved or no-changes text of its kind's question.
    virtual int SaveMessage(LibTreeItem item, bool saved) const;
    // The string logged when a node left was saved (0: no log line); by default the saved
    // text of its kind's question.
    virtual int LeaveLogMessage(int kind) const;
    int LogTask() const { return m_logTask; }
    int SaveFailedCode() const { return m_saveFailedCode; }
    // The kind whose page shows a node of the kind (0: none).
    virtual int PageOfKind(int kind) const { return kind; }

    // The offer when the user leaves the node: save with asking, and log what was saved.
    virtual void LeaveNodePage(LibTreeItem item);

    // Boxes with the texts of string ids.
    int Ask(int textID, unsigned int type);
    void Warn(int textID);
    void Inform(const std::string& text);
    // Asks the question (Yes/No, warning icon); on Yes runs the delete and removes the tree
    // item, or shows the save-failed code when the delete failed.
    void DeleteAfterQuestion(LibTreeItem item, int questionText, const std::function<bool()>& remove);
    // An Info entry of the page's log task.
    void Log(const std::string& content) const;

private:
    ILibTree& m_tree;
    ILibViewHost& m_host;
    int m_logTask;
    int m_saveFailedCode;
    int m_nodeKind = 0;
    // False while a deleted node's page gives way to its parent's (nothing of it to save).
    bool m_leaving = true;
};

} // namespace Quorvant
