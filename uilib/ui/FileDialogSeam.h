#pragma once
// The program's file dialogs go through Choose: it shows the dialog modally (titled "Save As"
// or "Open" in the user's language when it was made without a title) and gives the chosen path. While a test holds ScopedFileDialogAnswers, the next queued answer is taken
// instead, without showing (a native dialog gives no path unless the user chose one); an
// answer of nothing is Cancel, and so is a dialog that finds no answer left.
//
// Every dialog shown through Choose is first fitted to the work area of the display it comes
// up on (FitToWorkArea): the toolkit's chooser asks for a size from its font alone (about
// 1100 x 820), larger than a 1024 x 768 screen, which put its Open and Cancel off the bottom.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <optional>
#include <string>
#include <vector>

class wxFileDialog;
class wxTopLevelWindow;
class wxWindow;

namespace Quorvant {

class FileDialogSeam {
public:
    FileDialogSeam() = delete;

    // The first chosen path (UTF-8), or nothing when the dialog was cancelled.
    static std::optional<std::string> Choose(wxFileDialog& dialog);
    // The dialog for opening an existing file, through Choose.
    static std::optional<std::string> ChooseExisting(wxWindow* parent, const wxString& wildcard,
                                                     const wxString& title = wxString());

    // The work area (the display less the desktop's panels) of the display showing the window,
    // or of the first display without one.
    static wxRect WorkAreaOf(const wxWindow* window);
    // Bounds the size the dialog will come up at, before it is shown, to the area; returns that
    // size. A dialog that fits keeps its own size. The toolkit's native choosers (file and
    // folder) are sized through the toolkit, which ignores the window's own SetSize for them.
    static wxSize FitToWorkArea(wxTopLevelWindow& dialog, const wxRect& area);
};

// While it lives, every toolkit file chooser that comes up is bounded to the area as its window
// maps: the choosers the toolkit's own dialogs open (the print dialog's chooser of the file to
// print into), which no Choose call sees, come up at the size the toolkit's font asks for,
// larger than a 1024 x 768 screen, their Select and Cancel off the bottom. One at a time.
class ScopedToolkitChooserBound {
public:
    explicit ScopedToolkitChooserBound(const wxRect& area);
    ~ScopedToolkitChooserBound();
    ScopedToolkitChooserBound(const ScopedToolkitChooserBound&) = delete;
    ScopedToolkitChooserBound& operator=(const ScopedToolkitChooserBound&) = delete;

private:
    unsigned m_signal = 0;
    unsigned long m_hook = 0;
};

// How a dialog answered from the queue was set up.
struct AnsweredFileDialog {
    std::string title;
    std::string wildcard;
    long style = 0;
    int filterIndex = 0;
    wxSize size; // as fitted to the work area
};

// Process-wide, for the life of the object; the scope clears what is left.
class ScopedFileDialogAnswers {
public:
    explicit ScopedFileDialogAnswers(std::vector<std::optional<std::string>> answers = {});
    ~ScopedFileDialogAnswers();
    ScopedFileDialogAnswers(const ScopedFileDialogAnswers&) = delete;
    ScopedFileDialogAnswers& operator=(const ScopedFileDialogAnswers&) = delete;

    void Queue(std::optional<std::string> answer);
    std::size_t Pending() const;
    // The dialogs answered so far, oldest first; their wildcards alone.
    std::vector<AnsweredFileDialog> AnsweredDialogs() const;
    std::vector<std::string> AnsweredWildcards() const;
};

} // namespace Quorvant
