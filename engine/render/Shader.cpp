#include "engine/render/Shader.h"

#include "engine/core/Debug.h"
#include "engine/core/Files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <vector>
#include "BuildPaths.h"

namespace engine {
namespace {

// A local static is built on first use, so other files' static initializers can call in here;
// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> cache;
    return cache;
}

std::map<std::string, ShaderValue, std::less<>>& GlobalValues() {
    static std::map<std::string, ShaderValue, std::less<>> globals;
    return globals;
}

std::filesystem::path& Folder() {
    static std::filesystem::path folder = std::filesystem::path(KV_SOURCE_DIR) / "assets" / "shaders";
    return folder;
}

int QueueByName(std::string_view word, bool& ok) {
    ok = true;
    if (word == "Background") return RenderQueue::Background;
    if (word == "Geometry") return RenderQueue::Geometry;
    if (word == "AlphaTest") return RenderQueue::AlphaTest;
    if (word == "Transparent") return RenderQueue::Transparent;
    if (word == "Overlay") return RenderQueue::Overlay;
    ok = false;
    return RenderQueue::Geometry;
}

template <class T>
void SetGlobal(std::string_view name, T v) {
    auto& g = GlobalValues();
    auto it = g.find(name);
    if (it == g.end())
        g.emplace(std::string(name), std::move(v));
    else
        it->second = std::move(v);
}

// Names come from code and content; only plain file names may reach the file system.
bool PlainName(std::string_view n) {
    // Slashes fail the character test below and ".." is refused separately, so "fog.glsl" passes
    // while "../fog.glsl" and "a..b" do not.
    if (n.empty() || n.size() > 64) return false;
    return std::all_of(n.begin(), n.end(),
                       [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ||
                                  c == '.';
                       }) &&
           n.find("..") == std::string_view::npos;
}

// Pastes `#include "x.glsl"` lines (once per file, so shared headers may be included twice).
std::string ExpandIncludes(std::string_view shaderName, std::string_view source, std::set<std::string>& seen,
                           int depth) {
    std::string out;
    std::istringstream in{std::string(source)};
    std::string line;
    while (std::getline(in, line)) {
        std::string_view l = line;
        // Only a directive at the very start of the line counts; an indented one is copied through
        // as ordinary text.
        if (l.substr(0, 8) != "#include") {
            out += line;
            out += '\n';
            continue;
        }
        size_t a = l.find('"'), b = l.rfind('"');
        // Missing quotes, or a single one, give an empty name, which PlainName then refuses.
        std::string file =
            a != std::string_view::npos && b > a ? std::string(l.substr(a + 1, b - a - 1)) : std::string();
        if (!PlainName(file) || depth > 8) {
            Debug::LogError(fmt::format("Shader {}: bad include '{}'", shaderName, file));
            continue;
        }
        // Recorded before the file is read, so a file that includes itself, directly or through
        // others, is skipped the second time and the recursion ends.
        if (!seen.insert(file).second) continue;
        auto text = Files::ReadAllText(Folder() / file);
        if (!text) {
            Debug::LogError(fmt::format("Shader {}: include {} not found", shaderName, file));
            continue;
        }
        out += ExpandIncludes(shaderName, text.value(), seen, depth + 1);
    }
    return out;
}

std::vector<std::string>& PropertyNames() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    auto& names = PropertyNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    // The id is the position in the list, and names are never removed or reordered, so ids already
    // handed out stay valid.
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

const std::string& Shader::IDToProperty(int id) {
    static const std::string none;
    auto& names = PropertyNames();
    return id >= 0 && static_cast<size_t>(id) < names.size() ? names[static_cast<size_t>(id)] : none;
}

std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string_view rawSource) {
    auto s = std::make_shared<Shader>();
    s->name = std::move(name);
    std::set<std::string> seen;
    std::string source = ExpandIncludes(s->name, rawSource, seen, 0);
    std::istringstream in{source};
    std::string line, body;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string hash, what, value;
        words >> hash >> what >> value;
        if (hash != "#pragma" ||
            (what != "queue" && what != "blend" && what != "zwrite" && what != "cull" && what != "default")) {
            body += line;
            body += '\n';
            continue;
        }
        body += '\n';  // keep line numbers of compile errors right
        if (what == "queue") {
            bool ok = false;
            s->renderQueue = QueueByName(value, ok);
            int offset = 0;
            if (words >> offset) s->renderQueue += offset;
            if (!ok)
                Debug::LogWarning(
                    fmt::format("Shader {} line {}: unknown queue {}", s->name, lineNumber, value));
        } else if (what == "blend")
            s->blend = value != "off";
        else if (what == "zwrite")
            s->zWrite = value != "off";
        else if (what == "cull")
            s->cullBack = value != "off";
        else if (what == "default") {
            // Here value holds the uniform's name. One number is stored as a float and four as a
            // colour; any other count leaves the default unset.
            std::vector<float> numbers;
            float f = 0;
            while (words >> f) numbers.push_back(f);
            if (numbers.size() == 1)
                s->defaults[value] = numbers[0];
            else if (numbers.size() == 4)
                s->defaults[value] = Color(numbers[0], numbers[1], numbers[2], numbers[3]);
            else
                Debug::LogWarning(fmt::format("Shader {} line {}: default {} needs 1 or 4 numbers", s->name,
                                              lineNumber, value));
        }
    }
    s->source = std::move(body);
    return s;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (!PlainName(name)) {
        Debug::LogError(
            fmt::format("Shader name '{}' is not a plain file name; drawing with the fallback colour", name));
        // Returned without being cached, so each call with such a name logs again and builds a new
        // shader.
        auto s = FromSource("fallback", FallbackSource);
        s->isFallback = true;
        return s;
    }
    auto path = Folder() / (std::string(name) + ".glsl");
    auto text = Files::ReadAllText(path);
    std::shared_ptr<Shader> s;
    if (text)
        s = FromSource(std::string(name), text.value());
    else {
        Debug::LogError(fmt::format("Shader {} not found at {} ({}); drawing with the fallback colour", name,
                                    path.string(), text.error()));
        s = FromSource(std::string(name), FallbackSource);
        s->isFallback = true;
    }
    // The fallback for a missing file is cached as well: the error appears once, and a file added
    // later is not noticed until SetSearchPath empties the cache.
    cache.emplace(std::string(name), s);
    return s;
}

void Shader::SetSearchPath(std::filesystem::path folder) {
    Folder() = std::move(folder);
    // Cached shaders came from the old folder. Those already handed out live on through their
    // shared pointers, but the next Find reads from the new one.
    Cache().clear();
}
const std::filesystem::path& Shader::SearchPath() {
    return Folder();
}

void Shader::SetGlobalFloat(std::string_view n, float v) {
    SetGlobal(n, v);
}
void Shader::SetGlobalInt(std::string_view n, int v) {
    SetGlobal(n, v);
}
void Shader::SetGlobalColor(std::string_view n, const Color& v) {
    SetGlobal(n, v);
}
void Shader::SetGlobalVector(std::string_view n, const Vector4& v) {
    SetGlobal(n, v);
}
void Shader::SetGlobalTexture(std::string_view n, std::shared_ptr<Texture> t) {
    SetGlobal(n, std::move(t));
}

float Shader::GetGlobalFloat(std::string_view n) {
    auto& g = GlobalValues();
    auto it = g.find(n);
    if (it == g.end()) return 0.0f;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    // An int global is converted; colours, vectors and textures read as 0, just like an unset
    // name.
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return 0.0f;
}

const std::map<std::string, ShaderValue, std::less<>>& Shader::Globals() {
    return GlobalValues();
}
void Shader::ClearGlobals() {
    // This also drops the _TimeOfDay value that the RenderBackend constructor puts in.
    GlobalValues().clear();
}

}  // namespace engine
