// Reading the art table and finding a name's entry.
#include "engine/window/ArtSet.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/WorldLocal.h"

namespace engine::window {
namespace {

// Turns the JSON art table into a lookup from names to picture entries. Load puts names without a
// '*' into exact_ and the others into patterns_, each with an index into entries_. Find bisects
// exact_ first and only then tries the patterns with MatchesPattern. Index 0 is reserved for
// hidden names, so real pictures start at 1. Current loads the world's set on first use, and this
// counter numbers sets as they are constructed.
std::atomic<unsigned> nextSerial{1};

// Writes the output only on a match, so an unknown text leaves the caller's layer as it was.
bool layerOf(const std::string& text, ArtLayer& out) {
    static const std::pair<const char*, ArtLayer> layers[] = {{"floor", ArtLayer::Floor},
                                                              {"furniture", ArtLayer::Furniture},
                                                              {"character", ArtLayer::Character},
                                                              {"effect", ArtLayer::Effect}};
    for (const auto& [name, layer] : layers)
        if (text == name) return out = layer, true;
    return false;
}

} // namespace

// On a mismatch the latest '*' takes one more character and matching resumes after it. With "a*c"
// and "abcc", the star first takes "b", the first "c" matches but leaves a character over, so the
// star grows to "bc" and the last "c" completes the match.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
    // Greedy with one back-track point: enough for '*' alone.
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        // Tested before plain equality, so a '*' in the pattern is a wildcard even where the name
        // has a '*' too.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p, ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Trailing stars may match nothing; anything else left in the pattern means the name was too
    // short.
    return p == pattern.size();
}

// Entry 0 exists from the start, with an empty file, as the target for hidden names.
ArtSet::ArtSet() : entries_(1), serial_(nextSerial++) {}

const ArtSet& ArtSet::Current() {
    struct Loaded {
        ArtSet set;
        Loaded() {
            const std::string path = Resources::Root() + "/Art/art.json";
            std::string error;
            if (!set.Load(path, &error)) Debug::LogWarning("art: " + error + "; things are drawn as placeholders");
        }
    };
    static WorldLocal<Loaded> current;
    return current->set;
}

bool ArtSet::Load(const std::string& path, std::string* error) {
    entries_.assign(1, ArtEntry{});
    exact_.clear();
    patterns_.clear();
    withoutArt_.clear();
    // Returns the set to its empty state, entry 0 included, so a table that breaks halfway leaves
    // no partial contents. The message is a finished string by then, so it may be built from an
    // entry that is about to be cleared.
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        entries_.assign(1, ArtEntry{});
        exact_.clear();
        patterns_.clear();
        withoutArt_.clear();
        return false;
    };
    std::ifstream in(path);
    if (!in) return fail("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text yields a discarded value, which also fails the object
    // test below.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) return fail("is not a JSON object");
    // Files a name under exact_ or patterns_ by whether it holds a '*'; an empty or non-text name
    // is refused.
    auto addName = [&](const nlohmann::json& name, size_t entry) {
        if (!name.is_string() || name.get<std::string>().empty()) return false;
        std::string s = name.get<std::string>();
        (s.find('*') == std::string::npos ? exact_ : patterns_).push_back({std::move(s), entry});
        return true;
    };
    for (const nlohmann::json& item : json.value("art", nlohmann::json::array())) {
        if (!item.is_object() || !item.contains("file") || !item["file"].is_string())
            return fail("an entry of \"art\" has no \"file\"");
        ArtEntry e;
        e.file = item["file"].get<std::string>();
        if (item.contains("size")) {
            const nlohmann::json& s = item["size"];
            if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number())
                return fail(e.file + ": \"size\" is not [width, depth]");
            e.size = {s[0].get<float>(), s[1].get<float>()};
        }
        if (item.contains("slice")) {
            if (!item["slice"].is_number() || item["slice"].get<float>() < 0)
                return fail(e.file + ": \"slice\" is not a border width");
            e.slice = item["slice"].get<float>();
        }
        if (item.contains("fill")) {
            const nlohmann::json& f = item["fill"];
            if (!f.is_array() || f.size() != 4 || !f[0].is_number() || !f[1].is_number() || !f[2].is_number() ||
                !f[3].is_number())
                return fail(e.file + ": \"fill\" is not [r, g, b, a]");
            e.fill = {f[0].get<float>(), f[1].get<float>(), f[2].get<float>(), f[3].get<float>()};
        }
        if (item.contains("seconds")) {
            if (!item["seconds"].is_number() || item["seconds"].get<float>() < 0)
                return fail(e.file + ": \"seconds\" is not a duration");
            e.seconds = item["seconds"].get<float>();
        }
        // A missing layer keeps the Furniture default; one that is present must be a known text,
        // or the whole table is rejected.
        if (item.contains("layer") &&
            !(item["layer"].is_string() && layerOf(item["layer"].get<std::string>(), e.layer)))
            return fail(e.file + ": unknown \"layer\"");
        // The entry is moved away here, so the names loop takes the file from entries_.back() and
        // the index from the new size.
        entries_.push_back(std::move(e));
        for (const nlohmann::json& name : item.value("names", nlohmann::json::array()))
            if (!addName(name, entries_.size() - 1)) return fail(entries_.back().file + ": a name is not a text");
    }
    for (const nlohmann::json& name : json.value("hidden", nlohmann::json::array()))
        if (!addName(name, 0)) return fail("a hidden name is not a text");
    // Kept in a named variable because items() only refers to the object, and a temporary would
    // not live through the loop.
    const nlohmann::json withoutArt = json.value("withoutArt", nlohmann::json::object());
    for (const auto& [name, why] : withoutArt.items()) {
        if (!why.is_string() || why.get<std::string>().empty())
            return fail("\"" + name + "\" is without art for no reason");
        withoutArt_[name] = why.get<std::string>();
    }
    // Find's bisection needs this order. Stability keeps equal names in the order they were added,
    // so a name listed twice resolves to its first entry, and one under both "art" and "hidden"
    // resolves to the picture.
    std::stable_sort(exact_.begin(), exact_.end(), [](const Name& a, const Name& b) { return a.pattern < b.pattern; });
    return true;
}

// The result points into entries_, so a later Load on the same set invalidates it.
const ArtEntry* ArtSet::Find(std::string_view name) const {
    auto it = std::lower_bound(exact_.begin(), exact_.end(), name,
                               [](const Name& a, std::string_view n) { return a.pattern < n; });
    if (it != exact_.end() && it->pattern == name) return &entries_[it->entry];
    // The most particular pattern: the longest that matches ("Kitchen/Cook_*/Model" before "Kitchen/Cook_*").
    const Name* best = nullptr;
    // Length is compared first, which skips the match for patterns that could not win; the strict
    // comparison leaves the earlier of two equally long patterns in place. The '*' counts towards
    // the length.
    for (const Name& p : patterns_)
        if ((!best || p.pattern.size() > best->pattern.size()) && MatchesPattern(p.pattern, name)) best = &p;
    return best ? &entries_[best->entry] : nullptr;
}

std::vector<std::string> ArtSet::Files() const {
    std::vector<std::string> files;
    // Starts at 1 to skip the hidden entry, which has no file. Entries that share a picture but
    // differ in size or layer add it once.
    for (size_t i = 1; i < entries_.size(); ++i)
        if (std::find(files.begin(), files.end(), entries_[i].file) == files.end()) files.push_back(entries_[i].file);
    return files;
}

} // namespace engine::window
