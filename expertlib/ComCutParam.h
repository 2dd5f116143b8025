#pragma once
// The common-line cutting parameters: the cut direction (CCW by default), the over-cut and
// whether C-style cuts are made. Copies keep the identity; Clone gives a new id.
#include "expertlib/CutSequenceTypes.h"
#include "expertlib/FreshCopy.h"

namespace Quorvant {

class ComCutParam : public QvData {
public:
    ComCutParam() = default;
    ComCutParam(const ComCutParam& other) = default;
    ComCutParam& operator=(const ComCutParam& other) = default;
    ~ComCutParam() override = default;

    void SetCutDir(tagDirection dir) { m_cutDir = dir; }
    tagDirection GetCutDir() const { return m_cutDir; }
    void SetOverCut(double overCut) { m_overCut = overCut; }
    double GetOverCut() const { return m_overCut; }
    void SetIsEnableCStyleCut(bool enable) { m_cStyle = enable; }
    bool GetIsEnableCStyleCut() const { return m_cStyle; }

    IDataPtr Clone() const override { return FreshCopy(*this); }

private:
    tagDirection m_cutDir = DIRECTION_CCW;
    double m_overCut = 0.0;
    bool m_cStyle = false;
};

using ComCutParamPtr = boost::shared_ptr<ComCutParam>;

} // namespace Quorvant
