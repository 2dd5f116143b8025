/*
 * Owns the option groups and the program's current options object. GetInstance creates default
 * options on first use, while Init swaps in another object; both work on one slot under one lock.
 * Copies of the options share no groups with their source.
 */
#include "options/QVOptionInfo.h"

#include <boost/make_shared.hpp>

#include <mutex>

namespace Quorvant {

namespace {

std::mutex& InstanceLock()
{
    static std::mutex lock;
    return lock;
}

QVOptionInfoPtr& InstanceSlot()
{
    static QVOptionInfoPtr instance;
    return instance;
}

} // namespace

QVOptionInfo::QVOptionInfo()
    : m_product(boost::make_shared<ProductParam>()),
      m_display(boost::make_shared<DisplayParam>()),
      m_impExp(boost::make_shared<ImpExpConfig>())
{
}

QVOptionInfo::QVOptionInfo(const QVOptionInfo& other)
    : m_product(boost::make_shared<ProductParam>(*other.m_product)),
      m_display(boost::make_shared<DisplayParam>(*other.m_display)),
      m_impExp(boost::make_shared<ImpExpConfig>(*other.m_impExp))
{
}

QVOptionInfo& QVOptionInfo::operator=(const QVOptionInfo& other)
{
    // Values are written into the existing groups, so pointers to them stay valid and see the new
    // values.
    if (this != &other) {
        *m_product = *other.m_product;
        *m_display = *other.m_display;
        *m_impExp = *other.m_impExp;
    }
    return *this;
}

QVOptionInfo::~QVOptionInfo() = default;

QVOptionInfoPtr QVOptionInfo::GetInstance()
{
    std::lock_guard<std::mutex> guard(InstanceLock());
    QVOptionInfoPtr& slot = InstanceSlot();
    if (!slot)
        slot = boost::make_shared<QVOptionInfo>();
    return slot;
}

QVOptionInfoPtr QVOptionInfo::Init(QVOptionInfoPtr options)
{
    if (!options)
        options = boost::make_shared<QVOptionInfo>();
    std::lock_guard<std::mutex> guard(InstanceLock());
    QVOptionInfoPtr previous = InstanceSlot();
    InstanceSlot() = std::move(options);
    // The old object goes back to the caller, who can restore it with another Init; anyone still
    // holding it keeps the old values.
    return previous;
}

} // namespace Quorvant
