#include "platform/render/Model.h"

#include <filesystem>
#include <map>

namespace eng {

int Model::node(std::string_view name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return int(i);
    return -1;
}

std::shared_ptr<const Model> loadModel(const std::string& path, const std::string& name) {
    // Every load of a scene names the same few files; a failed read is not kept, so that a
    // mended file is read again.
    static std::map<std::string, std::shared_ptr<const Model>> loaded;
    std::error_code ec;
    std::string key = std::filesystem::weakly_canonical(path, ec).string();
    if (ec) key = path;
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    std::shared_ptr<Model> m = readGlb(path);
    m->name = name;
    m->file = name;
    loaded.emplace(key, m);
    return m;
}

}  // namespace eng
