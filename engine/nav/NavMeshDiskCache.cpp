/*
 * Keeps built navigation meshes in files, one per key, and reads them back. save writes the magic,
 * the Detour parameters, a tile count, each tile as a size and its raw bytes, and last a checksum
 * of all that precedes it; load walks through the same layout and must change with it. The file is
 * looked for in the cache folder and then among the packed ones, while saving goes to the cache
 * folder. A file load cannot use is logged and gives null, so the caller can build instead.
 */
#include "engine/nav/NavMeshDiskCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Fnv.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace engine {
namespace {
// The last digits are the builder's version: raise them whenever NavMeshBuilder makes a
// different mesh from the same geometry, so older files are rebuilt rather than trusted.
constexpr char kMagic[8] = {'T', 'D', 'N', 'A', 'V', '0', '0', '1'};

// A static inside a function is set up on first use, so the setters work even when called from
// another file's static initialiser.
std::filesystem::path& shippedFolder() {
    static std::filesystem::path f;
    return f;
}
std::filesystem::path& cacheFolder() {
    static std::filesystem::path f;
    return f;
}

// Appends the value's bytes as they lie in memory, so T must be trivially copyable, and a file
// suits builds with the same type layout and byte order.
template <class T>
void put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Walks through the bytes without reading past the end. at_ does not exceed the size, so the
// subtractions below cannot wrap round, whereas at_ + n could for a large n. It refers to the
// string and must not outlive it.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    template <class T>
    bool get(T& v) {
        if (bytes_.size() - at_ < sizeof v) return false;
        // Copied rather than cast, because values after an odd-sized tile may not be aligned.
        std::memcpy(&v, bytes_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    // Hands out a pointer into the string itself, good for as long as that string lives.
    bool take(size_t n, const char*& out) {
        if (bytes_.size() - at_ < n) return false;
        out = bytes_.data() + at_;
        at_ += n;
        return true;
    }
    [[nodiscard]] bool atEnd() const { return at_ == bytes_.size(); }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};
}  // namespace

std::filesystem::path NavMeshDiskCache::folder() { return cacheFolder(); }
void NavMeshDiskCache::setFolder(std::filesystem::path folder) { cacheFolder() = std::move(folder); }
std::filesystem::path NavMeshDiskCache::packedFolder() { return shippedFolder(); }
void NavMeshDiskCache::setPackedFolder(std::filesystem::path folder) { shippedFolder() = std::move(folder); }

std::filesystem::path NavMeshDiskCache::fileFor(const std::string& key) { return fileIn(folder(), key); }

std::filesystem::path NavMeshDiskCache::fileIn(const std::filesystem::path& f, const std::string& key) {
    // An empty folder means there is none; the empty path tells save to do nothing.
    if (f.empty()) return f;
    // Keys are a scene name and hex digits; anything else is kept out of the file name.
    std::string name;
    // A key "Isle 1-ab" becomes "Isle_1-ab.navmesh". The cast matters: isalnum is undefined for
    // negative values, which plain char may hold for bytes above 127.
    for (char c : key) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return f / (name + ".navmesh");
}

// The settings are not stored in the file, so they must be the ones the key was made from; they
// are passed on to the NavMesh unchecked.
std::shared_ptr<NavMesh> NavMeshDiskCache::load(const std::string& key, const NavBuildSettings& settings) {
    std::filesystem::path file = fileFor(key);
    std::ifstream in;
    if (!file.empty()) in.open(file, std::ios::binary);
    if (!in && !packedFolder().empty()) {
        // Not built here yet: the mesh the game shipped with, when it has one.
        file = fileIn(packedFolder(), key);
        in.open(file, std::ios::binary);
    }
    if (!in) return nullptr;  // not built yet: the usual case on a first start
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string bytes = buf.str();
    auto refuse = [&](const std::string& why) -> std::shared_ptr<NavMesh> {
        Log::warning("Navigation cache " + file.string() + " is not usable (" + why + "); building the mesh again");
        return nullptr;
    };
    // Room for the magic and the checksum at least. This keeps the subtraction below from wrapping
    // and the magic comparison inside the buffer.
    if (bytes.size() < sizeof kMagic + sizeof(uint64_t)) return refuse("too short");
    const std::string body = bytes.substr(0, bytes.size() - sizeof(uint64_t));
    uint64_t stored;
    std::memcpy(&stored, bytes.data() + body.size(), sizeof stored);
    if (std::memcmp(body.data(), kMagic, sizeof kMagic) != 0) return refuse("not a navigation cache file");
    // Tested before any field is used, so a file cut off or altered on disk is turned down here
    // and not halfway through its tiles.
    if (Fnv1a::of(body) != stored) return refuse("its checksum does not match");

    Reader r(body);
    const char* magic;
    r.take(sizeof kMagic, magic);
    dtNavMeshParams params{};
    int32_t tileCount = 0;
    if (!r.get(params) || !r.get(tileCount) || tileCount < 0 || tileCount > params.maxTiles)
        return refuse("its header is damaged");
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        return refuse("its parameters are refused");
    }
    for (int32_t i = 0; i < tileCount; ++i) {
        int32_t size = 0;
        const char* data = nullptr;
        if (!r.get(size) || size <= 0 || !r.take(static_cast<size_t>(size), data)) {
            dtFreeNavMesh(mesh);
            return refuse("tile " + std::to_string(i) + " is cut short");
        }
        // The mesh will free this block with Detour's allocator, so it needs its own copy and
        // cannot point into `body`, which ends with this function.
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size), DT_ALLOC_PERM));
        std::memcpy(copy, data, static_cast<size_t>(size));
        if (dtStatusFailed(mesh->addTile(copy, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(copy);
            // Frees the tiles added so far too, since the mesh owns them; the refused copy is not
            // among them and is freed separately.
            dtFreeNavMesh(mesh);
            return refuse("tile " + std::to_string(i) + " is refused");
        }
    }
    if (!r.atEnd()) {
        dtFreeNavMesh(mesh);
        return refuse("it has bytes after its last tile");
    }
    return std::make_shared<NavMesh>(mesh, settings);
}

bool NavMeshDiskCache::save(const std::string& key, const NavMesh& navMesh) {
    std::filesystem::path file = fileFor(key);
    if (file.empty()) return false;
    const dtNavMesh& mesh = navMesh.detour();
    std::string body(kMagic, sizeof kMagic);
    put(body, *mesh.getParams());
    // Gathered first because the count is written ahead of the tiles. Slots that hold no tile have
    // a null header and are left out.
    std::vector<const dtMeshTile*> tiles;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header && tile->data) tiles.push_back(tile);
    }
    put(body, static_cast<int32_t>(tiles.size()));
    for (const dtMeshTile* tile : tiles) {
        put(body, static_cast<int32_t>(tile->dataSize));
        body.append(reinterpret_cast<const char*>(tile->data), static_cast<size_t>(tile->dataSize));
    }
    // The checksum is worked out before put appends it, so it covers everything but itself, just
    // as load computes it.
    put(body, Fnv1a::of(body));

    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written under another name and renamed when complete, so an interrupted write does not leave
    // half a file under the name load opens.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        // Stream errors stick, so this one test also catches a failed open, as when the folder
        // could not be created, and a failed write.
        if (!out.flush()) {
            Log::warning("Navigation cache " + tmp.string() + " could not be written; the mesh is built on every start");
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    // The block above has closed the stream by now; Windows may refuse to rename a file that is
    // still open.
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        Log::warning("Navigation cache " + file.string() + " could not be put in place: " + ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
