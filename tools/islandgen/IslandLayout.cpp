/*
 * Reads the layout's JSON into an IslandLayout and gathers the faults it finds as text, instead of
 * stopping at the first. readLayout() walks the document through Value objects, each pairing one
 * JSON value with its path, and they all append to one shared error list. Ranges are checked field
 * by field as values are read; rules that compare fields run afterwards, and only if that first
 * pass found nothing wrong.
 */
#include "tools/islandgen/IslandLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Math.h"
#include "engine/terrain/TerrainData.h"

namespace islandgen {

namespace {

using nlohmann::json;

// Limits well past any island this game would ship, there so that a layout is refused before
// it asks for hours of work or gigabytes, never merely for being large.
constexpr double kFar = 10000;  // metres from the origin or across, horizontally
constexpr double kHigh = 1000;  // metres up or down
constexpr int64_t kMaxSeed = (int64_t{1} << 53) - 1;  // what any JSON reader holds exactly
constexpr size_t kMaxFeatures = 64;             // hills, lagoons, clearings, views, coast waves
constexpr size_t kMaxPaths = 256;
constexpr size_t kMaxPrototypes = 16;
constexpr size_t kMaxFixedTrees = 1024;
constexpr int64_t kMaxTrees = 20000;
constexpr double kMaxTreeGrid = 4096;  // cells a side of the grid that keeps trees apart
constexpr size_t kMaxNameLength = 64;

std::string kindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::object: return "an object";
        case json::value_t::array: return "a list";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "true or false";
        case json::value_t::null: return "null";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        default: return v.type_name();
    }
}

std::string show(double v) { return engine::formatNumber(v); }
std::string show(float v) { return engine::formatNumber(v); }

// One value of the layout and its path. Every reader reports a fault under the path and leaves
// its output alone; a missing value is a fault unless the field is optional. An object's
// fields are the ones its body asks for: any other key is reported, so a misspelt optional
// field is not silently ignored.
class Value {
public:
    // Holds a pointer into the document and a reference to the caller's error list, so both must
    // outlive the Value. A null pointer means the field is absent.
    Value(const json* value, std::string path, std::vector<std::string>& errors, bool optional = false)
        : value_(value), path_(std::move(path)), errors_(errors), optional_(optional) {}

    Value field(const std::string& name) { return member(name, false); }
    Value optionalField(const std::string& name) { return member(name, true); }

    template <class Body>
    void object(Body body) {
        if (!present()) return;
        if (!value_->is_object()) return fail("must be an object, not " + kindOf(*value_));
        // The body must run first: its field() and optionalField() calls fill asked_, and whatever
        // key is not in there afterwards is reported. A field that is read only under some
        // condition would therefore be called unknown whenever the condition fails.
        body(*this);
        for (const auto& [key, _] : value_->items())
            if (!asked_.contains(key)) errors_.push_back(join(key) + ": is not a field of the layout");
    }

    // A list of `min` to `max` entries, each read into a new T by `each(Value&, T&)`.
    template <class T, class Each>
    void list(std::vector<T>& out, size_t min, size_t max, Each each) {
        if (!present()) return;
        if (!value_->is_array()) return fail("must be a list, not " + kindOf(*value_));
        const size_t n = value_->size();
        if (n < min || n > max) {
            std::string want = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
            return fail("must hold " + want + " entries, not " + std::to_string(n));
        }
        // Cleared only once the count is known to be right, so a list of the wrong length leaves
        // the old contents. After this point an entry that fails to read still takes its place in
        // the list, partly filled, with its fault recorded.
        out.clear();
        for (size_t i = 0; i < n; ++i) {
            // The index becomes part of the path, so a fault in the third hill's radius would read
            // "hills[2]" and then the field's name.
            Value element(&(*value_)[i], path_ + "[" + std::to_string(i) + "]", errors_);
            each(element, out.emplace_back());
        }
    }

    template <size_t N>
    void numbers(std::array<float, N>& out, double lo, double hi) {
        if (!present()) return;
        if (!value_->is_array()) return fail("must be a list of " + std::to_string(N) + " numbers, not " + kindOf(*value_));
        if (value_->size() != N)
            return fail("must hold " + std::to_string(N) + " numbers, not " + std::to_string(value_->size()));
        // Each number is checked by itself, so one bad entry is reported under its own index while
        // the good ones are still stored.
        for (size_t i = 0; i < N; ++i)
            Value(&(*value_)[i], path_ + "[" + std::to_string(i) + "]", errors_).number(out[i], lo, hi);
    }

    void number(float& out, double lo, double hi) {
        if (!present()) return;
        if (!value_->is_number()) return fail("must be a number, not " + kindOf(*value_));
        const double v = value_->get<double>();
        // Written as a negated "inside" test so that a NaN, for which every comparison is false,
        // is refused too. Both limits are allowed values.
        if (!(v >= lo && v <= hi)) return fail("must be between " + show(lo) + " and " + show(hi) + ", not " + show(v));
        out = static_cast<float>(v);
    }

    template <class Int>
    void integer(Int& out, int64_t lo, int64_t hi) {
        if (!present()) return;
        // Something that is not a number becomes NAN and so falls into the same fault as a
        // fraction. The test is on the value, not on how it is written: 4.0 passes as 4, and 4.5
        // is refused.
        const double v = value_->is_number() ? value_->get<double>() : NAN;
        if (!std::isfinite(v) || v != std::floor(v))
            return fail("must be a whole number, not " + (value_->is_number() ? show(v) : kindOf(*value_)));
        // Checked as a double: the limits are far inside the range a double counts exactly.
        if (v < static_cast<double>(lo) || v > static_cast<double>(hi))
            return fail("must be between " + std::to_string(lo) + " and " + std::to_string(hi) + ", not " +
                        (std::abs(v) < 1e18 ? std::to_string(static_cast<int64_t>(v)) : show(v)));
        out = static_cast<Int>(v);
    }

    // A name the asset quotes as it stands: a prefab's or the terrain's.
    void name(std::string& out) {
        if (!present()) return;
        if (!value_->is_string()) return fail("must be a name, not " + kindOf(*value_));
        const std::string& s = value_->get_ref<const std::string&>();
        // Quotes, backslashes and control characters are kept out, so the name needs no escaping
        // inside JSON text. The cast matters because isalnum() is undefined for negative char
        // values.
        const bool plain = std::all_of(s.begin(), s.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' ';
        });
        if (s.empty() || s.size() > kMaxNameLength || !plain)
            return fail("must be 1 to " + std::to_string(kMaxNameLength) +
                        " letters, digits, spaces or _ - . (a name the asset quotes as it stands)");
        out = s;
    }

    // Words for people reading the layout (a comment, a hill's name): any text.
    void note() {
        if (present() && !value_->is_string()) fail("must be a string, not " + kindOf(*value_));
    }

private:
    // Needs a value_ that is not null, which object() has checked before it hands this Value to a
    // body. The name is noted as asked for even when the key is absent.
    Value member(const std::string& name, bool optional) {
        asked_.insert(name);
        auto it = value_->find(name);
        return Value(it == value_->end() ? nullptr : &*it, join(name), errors_, optional);
    }
    [[nodiscard]] std::string join(const std::string& name) const { return path_.empty() ? name : path_ + "." + name; }
    // Each reader calls this first. An absent optional field ends the read silently and keeps the
    // output's earlier value; an absent required one is a fault. A field written as JSON null
    // counts as present, so it then fails the reader's type check, even when optional.
    bool present() {
        if (value_) return true;
        if (!optional_) fail("is missing");
        return false;
    }
    // The root has an empty path, so its faults are written without a leading colon.
    void fail(const std::string& what) { errors_.push_back(path_.empty() ? what : path_ + ": " + what); }

    const json* value_;
    std::string path_;
    std::vector<std::string>& errors_;
    bool optional_;
    std::set<std::string> asked_;
};

// Shared by clearings and views. A radius of 0 is accepted: such a view covers nothing, as
// inView() asks for a distance below the radius, while such a clearing still flattens the ground
// around its centre.
void readCircle(Value& v, Circle& c) {
    v.object([&](Value& f) {
        f.optionalField("name").note();
        f.field("center").numbers(c.center, -kFar, kFar);
        f.field("radius").number(c.radius, 0, kFar);
    });
}

}  // namespace

// An empty result means the layout may be used. With faults, out may be partly filled and should
// be thrown away.
std::vector<std::string> readLayout(const json& doc, IslandLayout& out) {
    std::vector<std::string> errors;
    Value(&doc, "", errors).object([&](Value& l) {
        l.optionalField("comment").note();
        l.field("seed").integer(out.seed, 0, kMaxSeed);
        l.field("terrainName").name(out.terrainName);
        l.field("corner").numbers(out.corner, -kFar, kFar);
        l.field("size").numbers(out.size, 1, kFar);  // the asset divides by each of them
        l.field("resolution").integer(out.resolution, 2, engine::TerrainData::kMaxResolution);
        l.field("seaLevel").number(out.seaLevel, -kHigh, kHigh);
        l.field("seaFloor").number(out.seaFloor, -kHigh, kHigh);
        l.field("coast").object([&](Value& c) {
            c.field("radius").number(out.coastRadius, 1, kFar);
            // The auto parameter takes the element type of out.waves, from which numbers() deduces
            // how many entries a wave must have.
            c.field("waves").list(out.waves, 0, kMaxFeatures, [](Value& w, auto& wave) { w.numbers(wave, -kFar, kFar); });
            c.field("northLimit").number(out.northLimit, -kFar, kFar);
            c.field("beachWidth").number(out.beachWidth, 0, kFar);
        });
        l.field("noise").object([&](Value& n) {
            n.field("amplitude").number(out.noiseAmplitude, 0, kHigh);
            // Kept above zero because Island::height() divides by it; the spread of a hill has the
            // same lower limit for the same reason.
            n.field("featureSize").number(out.noiseFeature, 0.1, kFar);
        });
        l.field("hills").list(out.hills, 0, kMaxFeatures, [](Value& v, Hill& h) {
            v.object([&](Value& f) {
                f.optionalField("name").note();
                f.field("center").numbers(h.center, -kFar, kFar);
                // May be negative, which makes a hollow instead of a hill.
                f.field("height").number(h.height, -kHigh, kHigh);
                f.field("spread").number(h.spread, 0.1, kFar);
            });
        });
        l.field("lagoons").list(out.lagoons, 0, kMaxFeatures, [](Value& v, Lagoon& g) {
            v.object([&](Value& f) {
                f.optionalField("name").note();
                f.field("center").numbers(g.center, -kFar, kFar);
                f.field("radius").number(g.radius, 0.1, kFar);
                f.field("bottom").number(g.bottom, -kHigh, kHigh);
                f.field("rim").number(g.rim, -kHigh, kHigh);
                f.field("slope").number(g.slope, 0, kFar);
            });
        });
        l.field("clearings").list(out.clearings, 0, kMaxFeatures, readCircle);
        l.field("paths").list(out.paths, 0, kMaxPaths, [](Value& v, Segment& s) {
            // Read into a temporary list so that list() can insist on exactly two ends. If the
            // count is wrong, ends stays empty and the segment is left alone.
            std::vector<Point> ends;
            v.list(ends, 2, 2, [](Value& e, Point& p) { e.numbers(p, -kFar, kFar); });
            if (ends.size() == 2) s = {ends[0], ends[1]};
        });
        l.field("pathWidth").number(out.pathWidth, 0, kFar);
        l.optionalField("views").list(out.views, 0, kMaxFeatures, readCircle);
        l.field("prototypes").list(out.prototypes, 1, kMaxPrototypes, [](Value& v, Prototype& p) {
            v.object([&](Value& f) {
                f.field("prefab").name(p.prefab);
                f.field("colliderRadius").number(p.radius, 0.01, 100);
                f.field("colliderHeight").number(p.height, 0.1, kHigh);
                f.field("share").number(p.share, 0, 1);
            });
        });
        l.field("treeCount").integer(out.treeCount, 0, kMaxTrees);
        l.field("treeSpacing").number(out.treeSpacing, 0.1, kFar);
        l.field("treeMaxHeight").number(out.treeMaxHeight, -kHigh, kHigh);
        l.field("fixedTrees").list(out.fixedTrees, 0, kMaxFixedTrees, [](Value& v, Point& p) { v.numbers(p, -kFar, kFar); });
    });
    // The rules below divide by treeSpacing and compare fields with each other, so values that
    // failed to read would only add misleading faults.
    if (!errors.empty()) return errors;

    // Rules between fields, once each field is known to be good.
    auto rule = [&](bool holds, const std::string& what) {
        if (!holds) errors.push_back(what);
    };
    rule(out.seaFloor <= out.seaLevel,
         "seaFloor: must lie at or below seaLevel (" + show(out.seaLevel) + "), not at " + show(out.seaFloor));
    // Only the two horizontal sizes count. A terrain 500 m across with a treeSpacing of 0.1 would
    // need 5000 cells a side, over the limit of 4096, so it is refused; the smallest spacing it
    // accepts is about 0.122.
    const float across = std::max(out.size[0], out.size[2]);
    rule(across / out.treeSpacing <= kMaxTreeGrid,
         "treeSpacing: must be at least " + show(static_cast<float>(across / kMaxTreeGrid)) + " on a terrain " +
             show(across) + " m across (at most " + show(kMaxTreeGrid) + " cells a side), not " + show(out.treeSpacing));
    float shares = 0;
    for (const Prototype& p : out.prototypes) shares += p.share;
    // The tolerance forgives rounding: three shares of 0.3333 add up to 0.9999 and pass, while
    // three of 0.33 give 0.99 and fail.
    rule(std::abs(shares - 1.0f) < 1e-3f, "prototypes: their shares must add up to 1, not " + show(shares));
    for (size_t i = 0; i < out.fixedTrees.size(); ++i) {
        const Point& t = out.fixedTrees[i];
        // A tree's point holds x and z, so its second number is compared with the third of corner
        // and size. The edges count as on the terrain.
        rule(t[0] >= out.corner[0] && t[0] <= out.corner[0] + out.size[0] && t[1] >= out.corner[2] &&
                 t[1] <= out.corner[2] + out.size[2],
             "fixedTrees[" + std::to_string(i) + "]: must lie on the terrain (x " + show(out.corner[0]) + " to " +
                 show(out.corner[0] + out.size[0]) + ", z " + show(out.corner[2]) + " to " +
                 show(out.corner[2] + out.size[2]) + ")");
    }
    return errors;
}

}  // namespace islandgen
