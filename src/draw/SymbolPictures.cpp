/*
 * Keeps parsed pictures and resolved picture paths between redraws, checking both against file
 * stamps. A name is first turned into a path, then the path into a picture. One picture is renewed
 * by its own file's stamp, whereas a change of the folder drops all the remembered paths.
 */
#include "draw/SymbolPictures.h"

#include "draw/LoadMetafile.h"
#include "draw/SymbolFileStamp.h"
#include "draw/SymbolLibrary.h"
#include "platform/Metafile.h"

#include <memory>
#include <unordered_map>

namespace qm {

namespace {

struct CachedPicture {
    SymbolFileStamp stamp;
    std::shared_ptr<const Metafile> picture;  // none: the file did not load
};

}  // namespace

std::shared_ptr<const Metafile> CachedSymbolPicture(const std::string& path)
{
    static std::unordered_map<std::string, CachedPicture> cache;
    const SymbolFileStamp stamp = SymbolFileStampOf(path);
    if (!stamp.exists) {
        cache.erase(path);
        return nullptr;
    }
    auto found = cache.find(path);
    // A null picture with a matching stamp counts as found, so a broken file is not parsed again
    // at each call.
    if (found == cache.end() || !(found->second.stamp == stamp))
        found = cache.insert_or_assign(path, CachedPicture{stamp, LoadMetafile(path, nullptr)}).first;
    return found->second.picture;
}

std::string CachedSymbolPicturePath(const std::string& variableFolder, const std::string& name)
{
    static std::string folder;
    static SymbolFileStamp folderStamp;
    static std::unordered_map<std::string, std::string> paths;
    const SymbolFileStamp stamp = SymbolFileStampOf(variableFolder);
    if (variableFolder != folder || !(stamp == folderStamp)) {
        paths.clear();
        folder = variableFolder;
        folderStamp = stamp;
    }
    // An empty path is kept as an answer too. The key is the name as spelt, so two spellings of
    // one file take two entries.
    const auto [found, added] = paths.try_emplace(name);
    if (added)
        found->second = SymbolPicturePath(variableFolder, name);
    return found->second;
}

}  // namespace qm
