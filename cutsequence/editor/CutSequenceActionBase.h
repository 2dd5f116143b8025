#pragma once
// The base of every action of the sequence editor: the sheet's layout data and sequence list,
// the rules in force (ConfigData, shared by the actions of one SetAction call) and the
// sheet's cut-node list, the whole machine path in sequence order. The constructor computes
// the path (RefreshCutNodes); actions compute it again after every change of the list and
// after undo and redo.
//
// Every command an action records carries GetEditorData: the view's key and the translated
// editor name "Sequence" (15501), by which undo and redo find the editor. The cancel key
// (Esc) posts 14997 with 3, back to the sheet's placement-or-loop selection; other keys do
// nothing. The other slots are the framework's defaults.
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutNodeList.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/PartLayoutData.h"
#include "uilib/ActionBase.h"
#include "uilib/IEditorInfo.h"

#include <string>

namespace Quorvant {

class CutSequenceActionBase : public ActionBase, public IEditorInfo {
public:
    static constexpr int EditorNameText = 15501;

    CutSequenceActionBase(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                          boost::shared_ptr<GlViewPort> viewPort);
    CutSequenceActionBase(const CutSequenceActionBase&) = default;
    CutSequenceActionBase& operator=(const CutSequenceActionBase&) = default;
    ~CutSequenceActionBase() override;

    EditorData GetEditorData() const override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;

    // The translation of 15501 ("Sequence").
    static std::string EditorName();

    PartLayoutDataPtr GetPartLayoutData() const { return m_pPartLayoutData; }
    CutSequenceListPtr GetCutSeqs() const { return m_pCutSequences; }
    ConfigDataPtr GetConfigData() const { return m_pConfigData; }
    CutNodeListPtr GetCutNodes() const { return m_pCutNodeList; }

protected:
    // The cut nodes of the whole list from the corner of the material's outer rectangle that
    // the sequencing rule's start corner names (the origin without rule or material, which
    // the editor never hands over).
    void RefreshCutNodes();

    PartLayoutDataPtr m_pPartLayoutData;
    CutSequenceListPtr m_pCutSequences;
    ConfigDataPtr m_pConfigData;
    CutNodeListPtr m_pCutNodeList;
};

} // namespace Quorvant
