#pragma once
// The rows of one NC generation, sorted into 1000 cans by the can index the driver gave each
// row, so that a driver can place rows out of call order: the program is can 0, then can 1,
// up to can 999, each can's rows in the order in which they came.
#include "postprocessor/NCCan.h"
#include "postprocessor/driparam/DriParamTypes.h"

#include <string>

namespace Quorvant {

class NCContainer {
public:
    static constexpr int CanCount = 1000;

    // What AddSection did: ok, or the first row it refused (the rows before it are sorted in).
    struct Result {
        bool ok = true;
        int row = -1;
        std::string reason;
        // The driver's error for a refused section: the generation ends there.
        std::string EndsGeneration() const
        {
            return "The driver's row " + std::to_string(row) + " cannot be placed: " + reason + " The NC generation ends here.";
        }
    };

    // Appends 1000 new empty cans.
    void Init();
    // Sorts the rows of the section into the cans: for each k below the length of
    // iNCRowIDList, strNCRowList and iCanIdxList must hold an element k and the can must exist
    // (0 to 999). Entries beyond the id list's length are ignored.
    Result AddSection(const std::shared_ptr<NCSection>& section);
    // Rows made elsewhere, with the can of each (cans[k] for rows[k], the same count): each
    // row is sorted in as a pointer into the block, which lives as long as one of them, so
    // that the rows of a generation take no allocation each; the same checks as AddSection.
    // The rows' texts may lie in the block's buffer (NCRow::InBuffer), which never grows
    // once a row points into it.
    struct RowBlock {
        std::string texts;
        std::vector<NCRow> rows;
    };
    Result TakeRows(const std::shared_ptr<RowBlock>& rows, const std::vector<int32_t>& cans);
    // Whether AddSection takes row k of the section: the refusal with its reason if not.
    static Result CheckRow(const NCSection& section, size_t k);
    // A new list of the rows of can 0, then can 1, up to the last can.
    NCRowListPtr GetNCRowList() const;

    size_t GetCanCount() const { return m_pCans.size(); }

private:
    // The refusal of row k for a can outside the cans; ok for one of them.
    Result CheckCan(size_t k, int32_t can) const;

    // Sorts the row in, kept by the owner at the index.
    void Put(int32_t can, NCRow* row, uint32_t owner) { m_pCans[static_cast<size_t>(can)].Rows().emplace_back(row, owner); }

    std::vector<NCCan> m_pCans;
    // What keeps the rows in the cans: a row made by AddSection, or a block of TakeRows.
    std::vector<std::shared_ptr<const void>> m_owners;
};

} // namespace Quorvant
