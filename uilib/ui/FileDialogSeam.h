#pragma once
// The program's file dialogs go through Choose: it shows the dialog modally (titled "Save As"
// or "Open" when it was made without a title) and gives the chosen path. While a test holds ScopedFileDialogAnswers, the next queued answer is taken
// instead, without showing (a native dialog gives no path unless the user chose one); an
// answer of nothing is Cancel, and so is a dialog that finds no answer left.
#include <wx/string.h>

#include <optional>
#include <string>
#include <vector>

class wxFileDialog;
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
};

// How a dialog answered from the queue was set up.
struct AnsweredFileDialog {
    std::string title;
    std::string wildcard;
    long style = 0;
    int filterIndex = 0;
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
