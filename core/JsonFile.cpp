#include "core/JsonFile.h"

#include <filesystem>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace core {
namespace {

using json = nlohmann::json;
constexpr std::size_t kExcerptLength = 80;

// Builds the value as the library's own builder does, keeping track of the
// JSON path so a failure can say where it happened, and refusing what the
// library would take silently: a level past the nesting limit, a key given
// twice in one object (the library keeps the last), and a number no float
// holds (every number of the game's data is read into one).
class TrackingBuilder {
public:
    explicit TrackingBuilder(json& out) : dom_(out, false) {}

    bool null() { return value(), dom_.null(); }
    bool boolean(bool v) { return value(), dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return value(), dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return value(), dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        value();
        if (std::fabs(v) > std::numeric_limits<float>::max()) {
            why_ = "the number " + s + " is beyond the range of a float";
            where_ = path(false);
            return false;
        }
        return dom_.number_float(v, s);
    }
    bool string(json::string_t& v) { return value(), dom_.string(v); }
    bool binary(json::binary_t& v) { return value(), dom_.binary(v); }
    bool start_object(std::size_t n) { return open(false) && dom_.start_object(n); }
    bool start_array(std::size_t n) { return open(true) && dom_.start_array(n); }
    bool end_object() { return levels_.pop_back(), dom_.end_object(); }
    bool end_array() { return levels_.pop_back(), dom_.end_array(); }
    bool key(json::string_t& k) {
        levels_.back().key = k;
        if (!levels_.back().keys.insert(k).second) {
            why_ = "the key \"" + k.substr(0, kExcerptLength) + "\" is given twice";
            where_ = path(false);
            return false;
        }
        return dom_.key(k);
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        position_ = position;
        if (e.id == 406) {
            why_ = "the number " + token + " is out of range";
        } else {
            std::string message = e.what();
            if (auto close = message.find("] "); close != std::string::npos) message = message.substr(close + 2);
            why_ = "not valid JSON (" + message + ")";
        }
        where_ = path(true);
        return false;
    }

    // Where and why parsing stopped; empty `why` when it did not.
    const std::string& why() const { return why_; }
    const std::string& where() const { return where_; }
    // Where in the text, when the parser said (it does not for what this builder refuses).
    const std::optional<std::size_t>& position() const { return position_; }

private:
    struct Level {
        bool array;
        std::size_t count = 0;                 // values begun so far (arrays)
        std::string key;                       // the current key (objects)
        std::unordered_set<std::string> keys;  // the keys so far (objects)
    };

    void value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().count;
    }

    bool open(bool array) {
        value();
        if (levels_.size() >= kMaxJsonDepth) {
            why_ = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            where_ = path(false);
            return false;
        }
        levels_.push_back(Level{array, 0, {}, {}});
        return true;
    }

    // The path of the value being read; `pending`: its first token has not
    // been reported yet, so an array's element is the next one.
    std::string path(bool pending) const {
        std::vector<std::string> parts;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const Level& l = levels_[i];
            if (l.array) {
                // After "[1, 2," the count is 2: a bad third token (pending) is at index 2, while
                // a third element refused by open() has already raised the count to 3 and is also
                // at 2.
                std::size_t index = pending && i + 1 == levels_.size() ? l.count : (l.count ? l.count - 1 : 0);
                parts.push_back("[" + std::to_string(index) + "]");
            } else if (!l.key.empty() || i + 1 < levels_.size() || pending) {
                parts.push_back((parts.empty() ? "" : ".") + l.key);
            }
        }
        if (parts.empty()) return "(top)";
        // A path as deep as the limit is elided in the middle, so the line stays readable.
        constexpr std::size_t kHead = 8, kTail = 4;
        std::string p;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Up to 13 parts print in full; 14 become the first 8, "..." and the last 4. The jump
            // appends the first tail part itself, without its dot, and the loop adds the other
            // three.
            if (parts.size() > kHead + kTail + 1 && i == kHead) {
                p += "...";
                i = parts.size() - kTail;
                p += parts[i][0] == '.' ? parts[i].substr(1) : parts[i];
                continue;
            }
            p += parts[i];
        }
        return p;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::vector<Level> levels_;
    std::string why_;
    std::string where_;
    std::optional<std::size_t> position_;
};

std::string lineAndColumn(std::string_view text, std::size_t position) {
    position = std::min(position, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < position; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Each container adds its bracket before descending, so the length check also bounds the
// recursion, to about 80 levels. The result may overshoot the limit; describeJson cuts it.
void appendExcerpt(const json& j, std::string& out) {
    if (out.size() > kExcerptLength) return;
    switch (j.type()) {
        case json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto& [k, v] : j.items()) {
                if (out.size() > kExcerptLength) break;
                if (!first) out += ", ";
                first = false;
                appendExcerpt(json(k), out);
                out += ": ";
                appendExcerpt(v, out);
            }
            out += '}';
            break;
        }
        case json::value_t::array: {
            out += '[';
            for (std::size_t i = 0; i < j.size() && out.size() <= kExcerptLength; ++i) {
                if (i) out += ", ";
                appendExcerpt(j[i], out);
            }
            out += ']';
            break;
        }
        case json::value_t::string: {
            const auto& s = j.get_ref<const std::string&>();
            // The cut can fall inside a UTF-8 sequence; the replace handler writes a substitute
            // character where dump would otherwise throw.
            out += json(s.substr(0, kExcerptLength)).dump(-1, ' ', false, json::error_handler_t::replace);
            break;
        }
        default: out += j.dump(); break;
    }
}

}  // namespace

bool parseJsonText(std::string_view text, const std::string& source, json& out, std::string& why) {
    json built;
    TrackingBuilder builder(built);
    bool ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true);
    if (ok && builder.why().empty()) {
        out = std::move(built);
        return true;
    }
    why = source + ": " + builder.where() + ": " +
          (builder.why().empty() ? std::string("not valid JSON") : builder.why());
    if (builder.position()) why += " (" + lineAndColumn(text, *builder.position()) + ")";
    return false;
}

bool loadJsonFile(const std::string& file, json& out, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto status = fs::status(file, ec);
    if (ec || !fs::exists(status)) {
        why = file + ": cannot open the file";
        return false;
    }
    if (fs::is_directory(status)) {
        why = file + ": is a folder, not a file";
        return false;
    }
    auto size = fs::file_size(file, ec);
    // An error here only skips the early refusal; the running total below still enforces the
    // limit.
    if (!ec && size > kMaxJsonFileBytes) {
        why = file + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxJsonFileBytes) +
              " a data file may hold";
        return false;
    }
    // Read in bounded pieces: a device or pipe reports no size.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = file + ": cannot open the file";
        return false;
    }
    std::string text;
    char piece[65536];
    // The last, short piece sets the fail state yet still delivers bytes, which gcount() reports;
    // the read after it yields 0 and ends the loop.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxJsonFileBytes) {
            why = file + ": more than the " + std::to_string(kMaxJsonFileBytes) + " bytes a data file may hold";
            return false;
        }
    }
    // Reaching the end sets only the eof and fail bits; the bad bit means a real read error, and
    // the partial text must not be parsed as if complete.
    if (in.bad()) {
        why = file + ": cannot read the file";
        return false;
    }
    return parseJsonText(text, file, out, why);
}

std::string describeJson(const json& j) {
    std::string s;
    appendExcerpt(j, s);
    if (s.size() > kExcerptLength) {
        // 81 bytes or more become 77 plus the dots, 80 in all.
        s.resize(kExcerptLength - 3);
        s += "...";
    }
    return s;
}

}  // namespace core
