// Reads the JSON text of content, settings and preference files. nlohmann's parser walks
// the text without recursion, but the code that builds scenes from the tree does recurse, so
// the reader refuses nesting deeper than kMaxDepth. A number too large for a double and a
// syntax error become a failure that says where: line, column and the path of keys and
// indices down to the bad value, with the "name" of each object on the way that had one
// before the failure. Nothing here throws.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonReader {
public:
    // Arrays and objects nested within each other; a scene object costs two levels (the
    // object and its "children" array), so this allows scene trees about a hundred deep.
    static constexpr size_t kMaxDepth = 256;

    struct Step {
        std::string key;          // the member entered, or empty for an array element
        size_t index = 0;         // the element entered, when `key` is empty
        std::string name;         // the "name" member of the object entered, when known
        [[nodiscard]] bool isIndex() const { return key.empty(); }
    };
    struct Failure {
        std::string message;      // what is wrong, without position ("number too large: 1e400")
        size_t line = 0, column = 0;  // from 1
        std::vector<Step> where;  // from the top-level value down to the bad one
        [[nodiscard]] std::string describe() const;  // "line 3, column 12: message"
    };

    // Parses `text` into `out`. On failure `out` is left null and `failure` says why.
    static bool parse(std::string_view text, nlohmann::json& out, Failure& failure);
};

}  // namespace engine
