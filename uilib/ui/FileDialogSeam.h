#pragma once
// The program's file dialogs go through Choose: it shows the dialog modally and gives the
// chosen path. While a test holds ScopedFileDialogAnswers, the next queued answer is taken
// instead, without showing (a native dialog gives no path unless the user chose one); an
// answer of nothing is Cancel, and so is a dialog that finds no answer left.
#include <optional>
#include <string>
#include <vector>

class wxFileDialog;

namespace Quorvant {

class FileDialogSeam {
public:
    FileDialogSeam() = delete;

    // The first chosen path (UTF-8), or nothing when the dialog was cancelled.
    static std::optional<std::string> Choose(wxFileDialog& dialog);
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
    // The wildcards of the dialogs answered so far, oldest first.
    std::vector<std::string> AnsweredWildcards() const;
};

} // namespace Quorvant
