#pragma once
// The program options: one object per program, loaded from "UserOption.xml" at start-up
// (QVOptionLoader) and made program-wide with Init. Callers fetch the groups through
// GetInstance at every use and read them; nothing keeps a value. Until Init is called the
// program-wide object holds the defaults (OptionDefaults.h).
#include "options/ConcealConfig.h"
#include "options/DisplayParam.h"
#include "options/ImpExpConfig.h"
#include "options/PartEditParam.h"
#include "options/ProductParam.h"
#include "options/SheetEditParam.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class QVOptionInfo;
using QVOptionInfoPtr = boost::shared_ptr<QVOptionInfo>;

class QVOptionInfo {
public:
    // Every group at its defaults.
    QVOptionInfo();
    // A deep copy: the copy's groups are objects of its own.
    QVOptionInfo(const QVOptionInfo& other);
    QVOptionInfo& operator=(const QVOptionInfo& other);
    ~QVOptionInfo();

    // The program-wide options, never empty. Safe from any thread.
    static QVOptionInfoPtr GetInstance();
    // How often GetInstance has been called in this process (a measure for benchmarks and
    // tests of drawers that must not read options for what they skip).
    static uint64_t GetInstanceCount();
    // Makes options the program-wide object (empty: a new object at its defaults) and returns
    // the one it replaces.
    static QVOptionInfoPtr Init(QVOptionInfoPtr options);

    boost::shared_ptr<ProductParam> GetProductParam() const { return m_product; }
    boost::shared_ptr<DisplayParam> GetDisplayParam() const { return m_display; }
    boost::shared_ptr<ImpExpConfig> GetImpExpConfig() const { return m_impExp; }
    boost::shared_ptr<PartEditParam> GetPartEditParam() const { return m_partEdit; }
    boost::shared_ptr<ConcealConfig> GetConcealConfig() const { return m_conceal; }
    boost::shared_ptr<SheetEditParam> GetSheetEditParam() const { return m_sheetEdit; }

    // Calls visit(groupName, group) for every group, in file order.
    template <class Self, class Visit>
    static void Groups(Self& self, Visit&& visit)
    {
        visit(ProductParam::kGroupName, *self.m_product);
        visit(DisplayParam::kGroupName, *self.m_display);
        visit(ImpExpConfig::kGroupName, *self.m_impExp);
        visit(PartEditParam::kGroupName, *self.m_partEdit);
        visit(SimulateInfo::kGroupName, *self.m_conceal->GetSimulateInfo());
        visit(SheetEditParam::kGroupName, *self.m_sheetEdit);
        visit(DebugUIInfo::kGroupName, *self.m_conceal->GetDebugUIInfo());
    }

private:
    boost::shared_ptr<ProductParam> m_product;
    boost::shared_ptr<DisplayParam> m_display;
    boost::shared_ptr<ImpExpConfig> m_impExp;
    boost::shared_ptr<PartEditParam> m_partEdit;
    boost::shared_ptr<ConcealConfig> m_conceal;
    boost::shared_ptr<SheetEditParam> m_sheetEdit;
};

// Makes options program-wide for the life of the object and puts the previous ones back
// after (tests, and any code that works on a private set of options for a while).
class ScopedOptionInfo {
public:
    explicit ScopedOptionInfo(QVOptionInfoPtr options) : m_previous(QVOptionInfo::Init(std::move(options))) {}
    ~ScopedOptionInfo() { QVOptionInfo::Init(m_previous); }
    ScopedOptionInfo(const ScopedOptionInfo&) = delete;
    ScopedOptionInfo& operator=(const ScopedOptionInfo&) = delete;

private:
    QVOptionInfoPtr m_previous;
};

} // namespace Quorvant
