/*
 * Builds, copies and shares the set of option groups. Each object creates its own groups and never
 * leaves a group pointer null, which lets the copy operations dereference them unchecked. The
 * program-wide object lives in ProgramWide, which does the locking; GetInstance also counts its
 * calls.
 */
#include "options/QVOptionInfo.h"

#include "options/ProgramWide.h"

#include <boost/make_shared.hpp>

#include <atomic>

namespace Quorvant {

QVOptionInfo::QVOptionInfo()
    : m_product(boost::make_shared<ProductParam>()),
      m_display(boost::make_shared<DisplayParam>()),
      m_impExp(boost::make_shared<ImpExpConfig>()),
      m_partEdit(boost::make_shared<PartEditParam>()),
      m_conceal(boost::make_shared<ConcealConfig>()),
      m_sheetEdit(boost::make_shared<SheetEditParam>())
{
}

QVOptionInfo::QVOptionInfo(const QVOptionInfo& other)
    : m_product(boost::make_shared<ProductParam>(*other.m_product)),
      m_display(boost::make_shared<DisplayParam>(*other.m_display)),
      m_impExp(boost::make_shared<ImpExpConfig>(*other.m_impExp)),
      m_partEdit(boost::make_shared<PartEditParam>(*other.m_partEdit)),
      m_conceal(boost::make_shared<ConcealConfig>(*other.m_conceal)),
      m_sheetEdit(boost::make_shared<SheetEditParam>(*other.m_sheetEdit))
{
}

// Copies into the existing group objects instead of replacing them, so group pointers fetched
// earlier stay valid and show the new values.
QVOptionInfo& QVOptionInfo::operator=(const QVOptionInfo& other)
{
    if (this != &other) {
        *m_product = *other.m_product;
        *m_display = *other.m_display;
        *m_impExp = *other.m_impExp;
        *m_partEdit = *other.m_partEdit;
        *m_conceal = *other.m_conceal;
        *m_sheetEdit = *other.m_sheetEdit;
    }
    return *this;
}

QVOptionInfo::~QVOptionInfo() = default;

namespace {

std::atomic<uint64_t>& Reads()
{
    // A local static is initialised on first use, even when that happens during another file's
    // static initialisation.
    static std::atomic<uint64_t> reads{0};
    return reads;
}

} // namespace

uint64_t QVOptionInfo::GetInstanceCount()
{
    // Relaxed order is enough because the count guards no other data.
    return Reads().load(std::memory_order_relaxed);
}

QVOptionInfoPtr QVOptionInfo::GetInstance()
{
    Reads().fetch_add(1, std::memory_order_relaxed);
    return ProgramWide<QVOptionInfo>::Get();
}

QVOptionInfoPtr QVOptionInfo::Init(QVOptionInfoPtr options)
{
    // Callers still holding the replaced object keep it alive and go on reading its old values.
    return ProgramWide<QVOptionInfo>::Set(std::move(options));
}

} // namespace Quorvant
