/*
 * Loads a spreadsheet package through libzip, keeps the XML of each sheet in memory and writes it
 * back. Load follows the package's relationships to the workbook part, and from there to the
 * shared strings and the sheets. Save chooses by the source path: an empty one means a new book,
 * written whole by SaveNew, otherwise SaveInPlace replaces the changed sheets in the file the book
 * came from. Failures return false and leave their text in error. Load and New drop the earlier
 * sheets, so pointers from GetSheet end there.
 */
#include "xlsx/XlsxBook.h"

#include "xlsx/XlsxSheetImpl.h"

#include <zip.h>

#include <cstring>
#include <map>

namespace Quorvant {

using tinyxml2::XMLElement;
using namespace XlsxXml;

namespace {

// A part larger than this is refused rather than read into memory.
constexpr zip_uint64_t MaxPartSize = 512ull * 1024 * 1024;

// Relationship types are matched by their ending, because the part of the URI before it differs
// between the transitional and the strict form of the format.
const char* const RelOfficeDocument = "/officeDocument";
const char* const RelSharedStrings = "/sharedStrings";

// The length test comes first: n - m is unsigned and would wrap for a suffix longer than the text.
bool EndsWith(const char* s, const char* suffix)
{
    const size_t n = std::strlen(s), m = std::strlen(suffix);
    return n >= m && std::strcmp(s + n - m, suffix) == 0;
}

// "xl/workbook.xml" gives "xl"; a name without a slash lies in the package root and gives an empty
// string.
std::string DirOf(const std::string& part)
{
    const size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash);
}

// A relationship target, relative to the folder of its source part, as a package entry name.
std::string ResolveTarget(const std::string& baseDir, const std::string& target)
{
    // A leading slash means the package root: "/xl/styles.xml" becomes "xl/styles.xml". Otherwise
    // the base is put in front, so "styles.xml" with base "xl" gives the same name.
    std::string joined = (!target.empty() && target[0] == '/') ? target.substr(1)
                         : baseDir.empty()                    ? target
                                                              : baseDir + "/" + target;
    std::vector<std::string> parts;
    size_t start = 0;
    // The last segment sets end to the size and start to one past it, which ends the loop. An
    // empty text passes once with an empty segment, which is dropped.
    while (start <= joined.size()) {
        size_t end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string seg = joined.substr(start, end - start);
        // "xl/worksheets/../sharedStrings.xml" becomes "xl/sharedStrings.xml". A ".." with nothing
        // left to remove is ignored, so the result cannot climb above the package root.
        if (seg == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string ZipOpenError(int code)
{
    switch (code) {
    case ZIP_ER_NOENT:
        return "the file does not exist";
    case ZIP_ER_NOZIP:
        return "not a ZIP archive";
    case ZIP_ER_INCONS:
        return "the ZIP archive is damaged";
    default: {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        // The text belongs to ze, so it is copied before zip_error_fini releases it.
        std::string msg = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return msg;
    }
    }
}

// The target has already been resolved by ReadRels to an entry name that can be looked up in the
// archive.
struct RelTarget {
    std::string type;
    std::string target;
};

std::string Print(tinyxml2::XMLDocument& doc)
{
    tinyxml2::XMLPrinter printer(nullptr, true);
    doc.Print(&printer);
    // CStrSize counts the terminating zero, which must not end up in the part.
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

const char* const XmlDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char* const NsMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const NsRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

} // namespace

// The state behind a book. The order of sheets is the index order of GetSheet, and source decides
// which way Save goes.
struct XlsxBook::Impl {
    std::vector<std::unique_ptr<XlsxSheet>> sheets;
    std::filesystem::path source; // the file a loaded book came from; empty for a new book
    std::string error;

    void Reset()
    {
        sheets.clear();
        source.clear();
        error.clear();
    }

    // For failures while loading: it also drops the sheets read so far, so that no half-loaded
    // book remains. The save functions set error themselves, because a failed save has to keep the
    // sheets.
    bool Fail(const std::filesystem::path& path, const std::string& reason)
    {
        sheets.clear();
        source.clear();
        error = path.string() + ": " + reason;
        return false;
    }

    // Reads an entry whole; false when it is absent. A read error or an oversized entry sets
    // error and returns false with it.
    bool ReadEntry(zip_t* za, const std::string& name, std::string& out, std::string& readError)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(za, name.c_str(), 0, &st) != 0)
            return false;
        // The size has to be known and within the limit before the buffer for it is allocated.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > MaxPartSize) {
            readError = "the part " + name + " is too large";
            return false;
        }
        zip_file_t* f = zip_fopen(za, name.c_str(), 0);
        if (!f) {
            readError = "cannot read the part " + name + ": " + zip_strerror(za);
            return false;
        }
        out.resize(st.size);
        // An empty entry is not read at all; n is then 0, equals the size and counts as success. A
        // short read or the -1 of an error differs from the size and fails.
        const zip_int64_t n = st.size ? zip_fread(f, out.data(), st.size) : 0;
        const bool ok = n == static_cast<zip_int64_t>(st.size);
        // The message comes from f and is fetched before f is closed.
        if (!ok)
            readError = "cannot read the part " + name + ": " + zip_file_strerror(f);
        zip_fclose(f);
        return ok;
    }

    bool Parse(tinyxml2::XMLDocument& doc, const std::string& data, const std::string& name, std::string& parseError)
    {
        if (doc.Parse(data.data(), data.size()) != tinyxml2::XML_SUCCESS) {
            parseError = "malformed XML in " + name + " (" + (doc.ErrorStr() ? doc.ErrorStr() : "") + ")";
            return false;
        }
        return true;
    }

    // Maps relationship IDs to resolved targets for one part, or for the package itself when part
    // is empty. A part without a relationships file gives an empty map and no error. Read and XML
    // errors also give an empty map, so the caller has to check relError.
    std::map<std::string, RelTarget> ReadRels(zip_t* za, const std::string& part, std::string& relError)
    {
        std::map<std::string, RelTarget> rels;
        const std::string dir = DirOf(part);
        // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty part name gives
        // "_rels/.rels".
        const std::string relsName = (dir.empty() ? "" : dir + "/") + "_rels/" + part.substr(dir.empty() ? 0 : dir.size() + 1) + ".rels";
        std::string data;
        if (!ReadEntry(za, relsName, data, relError))
            return rels;
        tinyxml2::XMLDocument doc;
        if (!Parse(doc, data, relsName, relError))
            return rels;
        for (const XMLElement* e = doc.RootElement() ? doc.RootElement()->FirstChildElement() : nullptr; e;
             e = e->NextSiblingElement()) {
            if (!Is(e, "Relationship"))
                continue;
            const char* id = e->Attribute("Id");
            const char* type = e->Attribute("Type");
            const char* target = e->Attribute("Target");
            const char* mode = e->Attribute("TargetMode");
            // External targets name something outside the package and cannot be resolved to an
            // entry, so they are left out like incomplete ones.
            if (!id || !target || (mode && std::strcmp(mode, "External") == 0))
                continue;
            rels[id] = RelTarget{type ? type : "", ResolveTarget(dir, target)};
        }
        return rels;
    }

    // Stops at the first problem through Fail, which empties the book. The helpers report absence
    // as false with an empty err and real errors with a text, so err is looked at after each of
    // them.
    bool LoadFrom(zip_t* za, const std::filesystem::path& path)
    {
        std::string err;
        // The workbook part: named by the package's relationships, "xl/workbook.xml" by default.
        std::string wbPart = "xl/workbook.xml";
        // On an error the map is empty and wbPart keeps its default, so err is checked right after
        // the loop and before wbPart is used.
        for (const auto& [id, rel] : ReadRels(za, "", err))
            if (EndsWith(rel.type.c_str(), RelOfficeDocument))
                wbPart = rel.target;
        if (!err.empty())
            return Fail(path, err);

        std::string data;
        // An empty err means that the entry is absent, which gets its own message; otherwise the
        // read error is passed on.
        if (!ReadEntry(za, wbPart, data, err))
            return Fail(path, err.empty() ? "not a workbook: the part " + wbPart + " is missing" : err);
        tinyxml2::XMLDocument wb;
        if (!Parse(wb, data, wbPart, err))
            return Fail(path, err);
        if (!Is(wb.RootElement(), "workbook"))
            return Fail(path, "not a workbook: " + wbPart + " holds no workbook element");
        const auto rels = ReadRels(za, wbPart, err);
        if (!err.empty())
            return Fail(path, err);

        // Cells refer to shared strings by position, so the order of the items must be kept. A
        // workbook without this part is accepted and leaves the list empty.
        std::vector<std::string> shared;
        std::string ssPart;
        for (const auto& [id, rel] : rels)
            if (EndsWith(rel.type.c_str(), RelSharedStrings))
                ssPart = rel.target;
        if (!ssPart.empty() && ReadEntry(za, ssPart, data, err)) {
            tinyxml2::XMLDocument ss;
            if (!Parse(ss, data, ssPart, err))
                return Fail(path, err);
            for (const XMLElement* si = ss.RootElement() ? ss.RootElement()->FirstChildElement() : nullptr; si;
                 si = si->NextSiblingElement())
                if (Is(si, "si"))
                    shared.push_back(StringItemText(si));
        }
        // Catches a failed read of the shared strings, which skips the block above just as an
        // absent part does.
        if (!err.empty())
            return Fail(path, err);

        // Sheets are taken in the order of the workbook element, which may differ from the order
        // of their part names.
        for (const XMLElement* s = Child(Child(wb.RootElement(), "sheets"), "sheet"); s; s = s->NextSiblingElement()) {
            if (!Is(s, "sheet"))
                continue;
            const char* name = s->Attribute("name");
            const char* rid = nullptr;
            // The relationship ID sits in a namespace whose prefix the file may choose, so the
            // local name is compared. Requiring a colon keeps a plain "id" attribute from being
            // taken for it.
            for (const tinyxml2::XMLAttribute* a = s->FirstAttribute(); a; a = a->Next())
                if (std::strchr(a->Name(), ':') && std::strcmp(LocalName(a->Name()), "id") == 0)
                    rid = a->Value();
            const auto rel = rid ? rels.find(rid) : rels.end();
            const std::string sheetName = name ? name : "";
            if (rel == rels.end())
                return Fail(path, "the sheet \"" + sheetName + "\" names no part of the package");
            auto impl = std::make_unique<XlsxSheet::Impl>();
            impl->name = sheetName;
            impl->partPath = rel->second.target;
            if (!ReadEntry(za, impl->partPath, data, err))
                return Fail(path, err.empty() ? "the part " + impl->partPath + " of sheet \"" + sheetName + "\" is missing" : err);
            if (!Parse(impl->doc, data, impl->partPath, err))
                return Fail(path, err);
            if (!impl->Index(shared, err))
                return Fail(path, impl->partPath + ": " + err);
            sheets.push_back(std::unique_ptr<XlsxSheet>(new XlsxSheet(std::move(impl))));
        }
        // Set only once every sheet is in, so a source that is not empty stands for a complete
        // book.
        source = path;
        return true;
    }

    // Saving a loaded book: only the changed sheets are replaced; libzip copies the other
    // entries as they are and commits through a temporary file and a rename.
    bool SaveInPlace(const std::filesystem::path& path)
    {
        // libzip reads these bytes only when the archive is closed, so they must outlive Commit.
        // The entries in changed hold an index and not a pointer because the vector may move its
        // strings as it grows.
        std::vector<std::string> buffers;
        std::vector<std::pair<std::string, size_t>> changed; // part, buffer index
        for (auto& sheet : sheets) {
            if (!sheet->m_impl->changed)
                continue;
            buffers.push_back(sheet->m_impl->Serialize());
            changed.emplace_back(sheet->m_impl->partPath, buffers.size() - 1);
        }
        // With nothing changed the file is not even opened.
        if (changed.empty())
            return true;
        int code = 0;
        zip_t* za = zip_open(path.c_str(), 0, &code);
        if (!za) {
            error = path.string() + ": " + ZipOpenError(code);
            return false;
        }
        for (const auto& [part, bi] : changed) {
            // The file is opened anew here and may have been altered since it was loaded, so the
            // part is looked up again.
            const zip_int64_t index = zip_name_locate(za, part.c_str(), 0);
            if (index < 0) {
                error = path.string() + ": cannot write the part " + part + ": it is no longer in the file";
                zip_discard(za);
                return false;
            }
            // Put has already discarded the archive when it fails, so za must not be touched again
            // here.
            if (!Put(za, path, part, buffers[bi], index))
                return false;
        }
        return Commit(za, path);
    }

    // Saving a new book: the whole package.
    bool SaveNew(const std::filesystem::path& path)
    {
        // Holds the bytes of all parts until Commit has closed the archive, since Put does not
        // copy them.
        std::vector<std::pair<std::string, std::string>> parts;
        std::string types = std::string(XmlDecl) +
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
            "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
        std::string wbRels = std::string(XmlDecl) +
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        tinyxml2::XMLDocument wb;
        wb.Parse((std::string(XmlDecl) + "<workbook xmlns=\"" + NsMain + "\" xmlns:r=\"" + NsRel + "\"><sheets/></workbook>").c_str());
        XMLElement* sheetsEl = Child(wb.RootElement(), "sheets");
        for (size_t i = 0; i < sheets.size(); ++i) {
            // Sheet i uses the number i + 1 in its relationship ID, its sheetId and its target.
            // The target is relative to "xl" and must name the same entry as the partPath set by
            // New.
            const std::string n = std::to_string(i + 1);
            XlsxSheet::Impl& s = *sheets[i]->m_impl;
            types += "<Override PartName=\"/" + s.partPath +
                     "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
            wbRels += "<Relationship Id=\"rId" + n +
                      "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet" +
                      n + ".xml\"/>";
            XMLElement* e = wb.NewElement("sheet");
            // Setting the name through tinyxml2 lets the printer escape characters such as & or
            // quotes.
            e->SetAttribute("name", s.name.c_str());
            e->SetAttribute("sheetId", static_cast<int>(i + 1));
            e->SetAttribute("r:id", ("rId" + n).c_str());
            sheetsEl->InsertEndChild(e);
        }
        // The next free ID: with two sheets they hold rId1 and rId2, and the styles get rId3.
        const std::string stylesId = "rId" + std::to_string(sheets.size() + 1);
        wbRels += "<Relationship Id=\"" + stylesId +
                  "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                  "</Relationships>";
        types += "</Types>";
        parts.emplace_back("[Content_Types].xml", types);
        parts.emplace_back("_rels/.rels", std::string(XmlDecl) +
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
            "</Relationships>");
        parts.emplace_back("xl/workbook.xml", Print(wb));
        parts.emplace_back("xl/_rels/workbook.xml.rels", wbRels);
        // A minimal style sheet with a single cell format, so 0 is the only style index cells may
        // use. Excel reserves the first two fills for none and gray125, hence both are present.
        parts.emplace_back("xl/styles.xml", std::string(XmlDecl) + "<styleSheet xmlns=\"" + NsMain + "\">"
            "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
            "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
            "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
            "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
            "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
            "</styleSheet>");
        for (auto& sheet : sheets)
            parts.emplace_back(sheet->m_impl->partPath, sheet->m_impl->Serialize());

        int code = 0;
        // An existing file at path is treated as empty, so none of its entries carry over into the
        // new package.
        zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (!za) {
            error = path.string() + ": " + ZipOpenError(code);
            return false;
        }
        for (const auto& [name, data] : parts)
            if (!Put(za, path, name, data, -1))
                return false;
        if (!Commit(za, path))
            return false;
        // From here on the book counts as loaded from path: the next Save goes through
        // SaveInPlace, writes only changed sheets and accepts only this file.
        source = path;
        return true;
    }

    // Adds a part (index < 0) or replaces the entry at index with the bytes, which must live
    // until the archive is closed. On failure the archive is discarded.
    bool Put(zip_t* za, const std::filesystem::path& path, const std::string& name, const std::string& data,
             zip_int64_t index)
    {
        // The last argument 0 tells libzip not to free the buffer, which stays with the caller.
        zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
        const bool ok = src && (index < 0 ? zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8) >= 0
                                          : zip_file_replace(za, static_cast<zip_uint64_t>(index), src, 0) == 0);
        if (!ok) {
            // The message is taken from za before the archive is discarded.
            error = path.string() + ": cannot write the part " + name + ": " + zip_strerror(za);
            // libzip takes over the source only when adding or replacing succeeds; after a failure
            // it is still ours to free.
            if (src)
                zip_source_free(src);
            zip_discard(za);
        }
        return ok;
    }

    // Writes the archive through libzip's temporary file and rename; the old file stays whole
    // when that fails.
    bool Commit(zip_t* za, const std::filesystem::path& path)
    {
        // A failed zip_close leaves the archive open, so it has to be discarded to release it,
        // after its message has been read.
        if (zip_close(za) != 0) {
            error = path.string() + ": cannot write the workbook: " + zip_strerror(za);
            zip_discard(za);
            return false;
        }
        // Cleared only after the file has been written, so a failed save leaves the sheets marked
        // and a later one tries them again.
        for (auto& sheet : sheets)
            sheet->m_impl->changed = false;
        return true;
    }
};

XlsxBook::XlsxBook() : m_impl(std::make_unique<Impl>()) {}
XlsxBook::~XlsxBook() = default;

bool XlsxBook::Load(const std::filesystem::path& path)
{
    m_impl->Reset();
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!za)
        return m_impl->Fail(path, ZipOpenError(code));
    // LoadFrom copies what it needs into memory, so the sheets do not depend on the archive
    // afterwards. It was opened for reading, and discarding it closes it without writing.
    const bool ok = m_impl->LoadFrom(za, path);
    zip_discard(za);
    return ok;
}

// Sets up blank sheets in memory without touching the disk. The source stays empty, which sends
// the first Save to SaveNew.
void XlsxBook::New(const std::vector<std::string>& sheetNames)
{
    m_impl->Reset();
    for (size_t i = 0; i < sheetNames.size(); ++i) {
        auto impl = std::make_unique<XlsxSheet::Impl>();
        impl->name = sheetNames[i];
        // The second sheet gets "xl/worksheets/sheet2.xml"; SaveNew builds its relationship
        // targets from the same numbering.
        impl->partPath = "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml";
        impl->doc.Parse((std::string(XmlDecl) + "<worksheet xmlns=\"" + NsMain + "\" xmlns:r=\"" + NsRel +
                         "\"><dimension ref=\"A1\"/><sheetData/></worksheet>").c_str());
        std::string err;
        impl->Index({}, err);
        impl->changed = true;
        m_impl->sheets.push_back(std::unique_ptr<XlsxSheet>(new XlsxSheet(std::move(impl))));
    }
}

bool XlsxBook::Save(const std::filesystem::path& path)
{
    m_impl->error.clear();
    // This also covers a book whose Load failed, since Fail leaves it without sheets.
    if (m_impl->sheets.empty()) {
        m_impl->error = path.string() + ": the workbook holds no sheet and is not saved";
        return false;
    }
    if (m_impl->source.empty())
        return m_impl->SaveNew(path);
    std::error_code ec;
    // The normalized paths are compared first, so "a/../b.xlsx" equals "b.xlsx" without asking the
    // disk. equivalent then finds other spellings and links to the same file; with ec it returns
    // false instead of throwing when it cannot tell.
    const bool same = path.lexically_normal() == m_impl->source.lexically_normal() ||
                      std::filesystem::equivalent(path, m_impl->source, ec);
    if (!same) {
        m_impl->error = path.string() + ": a loaded workbook is saved to the file it came from (" +
                        m_impl->source.string() + ")";
        return false;
    }
    return m_impl->SaveInPlace(path);
}

int XlsxBook::SheetCount() const { return static_cast<int>(m_impl->sheets.size()); }

// Returns null for an index out of range. The sheet stays owned by the book, so the pointer is
// good until the next Load or New or the end of the book.
XlsxSheet* XlsxBook::GetSheet(int index)
{
    return index >= 0 && index < SheetCount() ? m_impl->sheets[static_cast<size_t>(index)].get() : nullptr;
}

const XlsxSheet* XlsxBook::GetSheet(int index) const
{
    return index >= 0 && index < SheetCount() ? m_impl->sheets[static_cast<size_t>(index)].get() : nullptr;
}

// Load, New and Save clear the text first, so it is empty after a success. The reference shows
// whatever the latest call left there.
const std::string& XlsxBook::ErrorMessage() const { return m_impl->error; }

} // namespace Quorvant
