// Checks that every library includes only headers of the libraries below it, and that headless
// libraries include no wxWidgets header.
//
// Usage: layercheck <layers.txt> <source root>
// layers.txt has one line per library, "folder|kind|dependency folders|test dependency folders", written
// by the build; the last field is optional. Files under a library's tests/ may also include the test
// dependencies (a test kit that sits above the library it tests) and what they depend on.
// Exit status 0 when the tree keeps the rules, 1 with a list of offending includes when not.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
    std::string dir;
    bool gui = false;
    std::vector<std::string> deps;
    std::vector<std::string> testDeps;
    std::set<std::string> reach;      // every folder this layer may include
    std::set<std::string> testReach;  // every folder its tests may include
};

std::map<std::string, Layer> readLayers(const fs::path& file) {
    std::map<std::string, Layer> layers;
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            continue;
        }
        std::istringstream fields(line);
        Layer layer;
        std::string kind, deps, testDeps;
        std::getline(fields, layer.dir, '|');
        std::getline(fields, kind, '|');
        std::getline(fields, deps, '|');
        std::getline(fields, testDeps);
        layer.gui = (kind == "gui");
        std::istringstream depList(deps);
        for (std::string d; depList >> d;) {
            layer.deps.push_back(d);
        }
        std::istringstream testDepList(testDeps);
        for (std::string d; testDepList >> d;) {
            layer.testDeps.push_back(d);
        }
        layers[layer.dir] = layer;
    }
    return layers;
}

// Every folder reachable from start through the libraries' dependencies.
std::set<std::string> reachFrom(const std::map<std::string, Layer>& layers, std::vector<std::string> todo) {
    std::set<std::string> reach;
    while (!todo.empty()) {
        std::string d = todo.back();
        todo.pop_back();
        if (!reach.insert(d).second) {
            continue;
        }
        auto it = layers.find(d);
        if (it != layers.end()) {
            todo.insert(todo.end(), it->second.deps.begin(), it->second.deps.end());
        }
    }
    return reach;
}

void closeOver(std::map<std::string, Layer>& layers) {
    for (auto& [dir, layer] : layers) {
        layer.reach = reachFrom(layers, layer.deps);
        std::vector<std::string> testTodo = layer.deps;
        testTodo.insert(testTodo.end(), layer.testDeps.begin(), layer.testDeps.end());
        layer.testReach = reachFrom(layers, testTodo);
    }
}

// The library whose folder is the longest prefix of an include path, or nullptr.
const Layer* owner(const std::map<std::string, Layer>& layers, const std::string& include) {
    const Layer* best = nullptr;
    for (const auto& [dir, layer] : layers) {
        if (include.size() > dir.size() && include.compare(0, dir.size(), dir) == 0 &&
            include[dir.size()] == '/' && (best == nullptr || dir.size() > best->dir.size())) {
            best = &layer;
        }
    }
    return best;
}

bool isSource(const fs::path& p) {
    const auto ext = p.extension().string();
    return ext == ".hpp" || ext == ".cpp" || ext == ".h" || ext == ".inc";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: layercheck <layers.txt> <source root>\n";
        return 2;
    }
    try {
        auto layers = readLayers(argv[1]);
        closeOver(layers);
        const fs::path root = argv[2];
        const std::regex includeRe(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
        int faults = 0;
        std::size_t files = 0;

        for (const auto& [dir, layer] : layers) {
            const fs::path folder = root / dir;
            std::vector<std::pair<fs::path, const std::set<std::string>*>> sources;
            for (const auto& e : fs::directory_iterator(folder)) {
                if (e.is_regular_file() && isSource(e.path())) {
                    sources.emplace_back(e.path(), &layer.reach);
                }
            }
            if (fs::is_directory(folder / "tests")) {
                for (const auto& e : fs::recursive_directory_iterator(folder / "tests")) {
                    if (e.is_regular_file() && isSource(e.path())) {
                        sources.emplace_back(e.path(), &layer.testReach);
                    }
                }
            }
            for (const auto& [src, reach] : sources) {
                ++files;
                std::ifstream in(src);
                std::string line;
                for (int lineNo = 1; std::getline(in, line); ++lineNo) {
                    std::smatch m;
                    if (!std::regex_search(line, m, includeRe)) {
                        continue;
                    }
                    const std::string inc = m[1];
                    const auto where = fs::relative(src, root).string() + ":" + std::to_string(lineNo);
                    if (!layer.gui && inc.rfind("wx/", 0) == 0) {
                        std::cout << where << ": headless library " << dir << " includes " << inc << "\n";
                        ++faults;
                        continue;
                    }
                    const Layer* target = owner(layers, inc);
                    if (target != nullptr && target->dir != dir && !reach->contains(target->dir)) {
                        std::cout << where << ": " << dir << " includes " << inc << " of " << target->dir
                                  << ", which is not below it\n";
                        ++faults;
                    }
                }
            }
        }
        std::cout << "layercheck: " << layers.size() << " libraries, " << files << " files, " << faults
                  << " wrong-way includes\n";
        return faults == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "layercheck: " << e.what() << "\n";
        return 2;
    }
}
