/*
 * Holds one parsed symbol library for the program and loads it again when the stamp of its file,
 * or of the folder while there is no file, differs from the one remembered. A request takes the
 * stamps, compares them with the cached ones and goes to the loader on a difference. The loader
 * falls back on the list rebuilt from the folder's pictures. Writing does not touch the cache: the
 * next request sees the new file by its stamp.
 */
#include "draw/SymbolLibraryFile.h"

#include "draw/SymbolFileStamp.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/ProgramFolders.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"

namespace qm {

namespace {

// The cached library and what it was read from.
struct CachedLibrary {
    std::string folder;
    SymbolFileStamp file;
    SymbolFileStamp folderStamp;  // looked at only while there is no file
    std::shared_ptr<const SymbolLibrary> library;
};

CachedLibrary& Cache()
{
    static CachedLibrary cache;
    return cache;
}

}  // namespace

std::string SymbolLibraryPath(const std::string& variableFolder)
{
    if (variableFolder.empty())
        return {};
    return JobFileFoundOrNamed(variableFolder, kSymbolLibraryFileName);
}

SymbolLibrary LoadSymbolLibrary(const std::string& variableFolder)
{
    const std::string path = SymbolLibraryPath(variableFolder);
    std::vector<std::uint8_t> bytes;
    // ReadWholeFile returns an empty text on success, so a file that exists but cannot be read is
    // rebuilt as Missing too.
    if (path.empty() || !ReadWholeFile(path, kMaxSymbolLibraryFileBytes, bytes).empty()) {
        SymbolLibraryContents rebuilt;
        rebuilt.status = SymbolLibraryRead::Missing;
        rebuilt.symbols = RereadSymbols(variableFolder);
        return SymbolLibrary(std::move(rebuilt));
    }
    SymbolLibraryContents contents = ParseSymbolLibrary(std::move(bytes));
    if (contents.status == SymbolLibraryRead::Read)
        return SymbolLibrary(std::move(contents));
    UiServices::Current().Message(contents.status == SymbolLibraryRead::WrongHeader
                                      ? kSymbolLibraryHeaderMessage
                                      : kSymbolLibraryDamagedMessage);
    // After damage the entries read stay in front of the rebuilt ones, so a lookup that takes the
    // first match prefers them: a stored 2 × 2 entry wins over a rebuilt 1 × 1 of the same name.
    if (contents.status == SymbolLibraryRead::WrongHeader)
        contents.symbols.clear();
    std::vector<SymbolDef> rebuilt = RereadSymbols(variableFolder);
    contents.symbols.insert(contents.symbols.end(), rebuilt.begin(), rebuilt.end());
    return SymbolLibrary(std::move(contents));
}

std::shared_ptr<const SymbolLibrary> CurrentSymbolLibrary()
{
    return CurrentSymbolLibrary(VariableFolder());
}

std::shared_ptr<const SymbolLibrary> CurrentSymbolLibrary(const std::string& variableFolder)
{
    CachedLibrary& cache = Cache();
    const SymbolFileStamp file = SymbolFileStampOf(SymbolLibraryPath(variableFolder));
    // While library.sym exists the folder stamp stays at its default, so a picture added to the
    // folder causes no reload.
    const SymbolFileStamp folderStamp = file.exists ? SymbolFileStamp{} : SymbolFileStampOf(variableFolder);
    if (!cache.library || cache.folder != variableFolder || cache.file != file ||
        cache.folderStamp != folderStamp) {
        // The stamps were taken before this load, so a file changed during it differs at the next
        // call. A damaged library is cached as well, which keeps its message from appearing at
        // every redraw.
        cache.library = std::make_shared<const SymbolLibrary>(LoadSymbolLibrary(variableFolder));
        cache.folder = variableFolder;
        cache.file = file;
        cache.folderStamp = folderStamp;
    }
    return cache.library;
}

bool WriteSymbolLibrary(const std::string& variableFolder, const std::vector<SymbolDef>& symbols,
                        std::string* error)
{
    const std::string path = SymbolLibraryPath(variableFolder);
    if (path.empty()) {
        if (error != nullptr)
            *error = "There is no Variable folder to keep the symbol library in.";
        return false;
    }
    return WriteFileReplacing(path, SymbolLibraryBytes(symbols), error);
}

}  // namespace qm
