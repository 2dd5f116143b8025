#include "dxfdwg/DxfDwgConvertor.h"

#include "basedata/LogMgr.h"
#include "dxfdwg/DxfCurveSampler.h"
#include "dxfdwg/DxfEntityCollector.h"
#include "dxfdwg/DxfExpansionCount.h"
#include "dxfdwg/DxfGeometryEmitter.h"

#include "options/QVOptionInfo.h"
#include "utility/CancelPoint.h"

#include <dxflib/dl_dxf.h>

#include <boost/make_shared.hpp>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace Quorvant {

namespace {

// dxflib switches the whole process to the "C" locale while it reads (its numbers use the
// dot) and leaves the C library's locale at "C" afterwards. Reads are serialised, and the
// program's own locale is put back after each.
class LocaleKeeper {
public:
    LocaleKeeper()
    {
        char const* now = std::setlocale(LC_ALL, nullptr);
        m_saved = now ? now : "C";
    }
    ~LocaleKeeper() { std::setlocale(LC_ALL, m_saved.c_str()); }
    LocaleKeeper(LocaleKeeper const&) = delete;
    LocaleKeeper& operator=(LocaleKeeper const&) = delete;

private:
    std::string m_saved;
};

std::mutex& ReadLock()
{
    static std::mutex lock;
    return lock;
}

bool Readable(std::string const& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

} // namespace

DxfDataPtr DxfDwgConvertor::ExtractPatList(std::string const& path, int kind)
{
    DxfReadError error;
    return ExtractPatList(path, kind, error);
}

DxfDataPtr DxfDwgConvertor::ExtractPatList(std::string const& path, int kind, DxfReadError& error)
{
    return Read(path, kind, error, false);
}

DxfDataPtr DxfDwgConvertor::ExtractDrawing(std::string const& path, int kind, DxfReadError& error)
{
    return Read(path, kind, error, true);
}

DxfDataPtr DxfDwgConvertor::Read(std::string const& path, int kind, DxfReadError& error, bool entities)
{
    error = DxfReadError();
    if (kind == KindDwg) {
        error = DxfReadError(DxfReadError::DwgNotSupported, path);
        return {};
    }
    if (kind != KindDxf || !Readable(path)) {
        error = DxfReadError(DxfReadError::CannotOpen, path);
        return {};
    }

    DxfEntityCollector collector;
    std::error_code ec;
    collector.SetFileSize(std::filesystem::file_size(path, ec));
    bool opened = false;
    try {
        std::lock_guard<std::mutex> guard(ReadLock());
        LocaleKeeper keep;
        DL_Dxf dxf;
        opened = dxf.in(path, &collector);
    } catch (std::exception const&) {
        error = DxfReadError(DxfReadError::Damaged, path);
        return {};
    }
    // A cancel is taken once dxflib has read to the end (it closes the file only then); the
    // read itself takes a moment even for the largest drawing within the element limit.
    if (CancelPoint::Cancelled())
        throw WorkCancelled();
    if (!opened) {
        error = DxfReadError(DxfReadError::CannotOpen, path);
        return {};
    }
    if (!collector.RefusedCount().empty()) {
        LogMgr::WriteWarning("Read drawing", path + ": " + collector.RefusedCount() + ".");
        error = DxfReadError(DxfReadError::Damaged, path);
        return {};
    }
    if (!collector.ReachedEof() || collector.HasNonFiniteNumber()) {
        error = DxfReadError(DxfReadError::Damaged, path);
        return {};
    }
    collector.Finish();

    // A drawing whose blocks multiply past any sheet-metal drawing, insert themselves or hold
    // a spline no drawing program writes is refused before anything is produced.
    unsigned const limit = QVOptionInfo::GetInstance()->GetImpExpConfig()->GetImportElementLimit();
    DxfExpansionCount count(collector, limit);
    if (count.Check() != DxfExpansionCount::Verdict::Fits) {
        LogMgr::WriteWarning("Read drawing", path + ": " + count.Detail() + ".");
        error = DxfReadError(DxfReadError::Damaged, path);
        return {};
    }

    DxfDataPtr data = boost::make_shared<DxfData>();
    if (entities)
        data->HoldEntities();
    data->SetInsUnits(collector.InsUnits());
    // Curves become chords; the split points stop at the limit too.
    DxfCurveSampler::PointBudget budget(limit);
    DxfGeometryEmitter emitter(collector, *data);
    int const skipped = collector.Skipped() + emitter.Run();
    if (budget.Exhausted()) {
        LogMgr::WriteWarning("Read drawing", path + ": its curves need more than " + std::to_string(limit) +
                                                 " points to keep within the chord tolerance.");
        error = DxfReadError(DxfReadError::Damaged, path);
        return {};
    }
    data->SetSkippedCount(skipped);
    if (data->Empty()) {
        error = DxfReadError(DxfReadError::NoCuttingGeometry, path);
        return {};
    }
    if (skipped > 0)
        LogMgr::WriteWarning("Read drawing", path + ": " + std::to_string(skipped) +
                                                 " entities that are no cutting geometry were left out.");
    return data;
}

} // namespace Quorvant
