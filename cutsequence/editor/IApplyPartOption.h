#pragma once
// What the sequence actions read of the apply-part bar (check box 1366 "Apply to the whole
// part."): non-zero when a pick takes the whole part. The editor hands its bar's state
// (ApplyPartDlg); tests may hand any settable stand-in.
namespace Quorvant {

class IApplyPartOption {
public:
    virtual ~IApplyPartOption() = default;
    virtual int IsApplyPart() const = 0;
};

} // namespace Quorvant
