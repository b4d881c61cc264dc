/*
 * Builds a JSON value from the parser's events with an explicit stack of open containers. Each
 * value goes into the container on top of the stack, and the same stack yields the JSON pointer
 * for messages. A handler that returns false stops the parse, leaving its reason in the builder;
 * Parse turns that into a content error, or hands out the finished root.
 */
#include "platform/resources/ContentJson.h"

#include "platform/core/Log.h"

#include <vector>

namespace Crashmoor {
namespace {

using Json = nlohmann::json;

// Builds the value from the parser's events, keeping the place it stands at for messages.
class Builder {
public:
    // Only a view is kept, so the text must outlive the builder; messages are cut from it later.
    explicit Builder(std::string_view text) : _text(text) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool v) { return Add(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Add(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Add(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(Json(v)); }
    bool string(Json::string_t& v) { return Add(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& k) {
        Level& top = _stack.back();
        // Checked at the key, before its value is read, because assigning the second value would
        // overwrite the first. The key is stored even on refusal so that Pointer() ends with it.
        if (top.value->contains(k)) {
            top.key = k;
            top.hasKey = true;
            _problem = "the key \"" + Log::Printable(k) + "\" appears twice in this object";
            _pointer = Pointer();
            return false;
        }
        top.key = std::move(k);
        top.hasKey = true;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        // 406 is the library's out_of_range error for number overflow. The text is well formed up
        // to there, so the pointer can name the value.
        if (ex.id == 406) {
            // The lexer read a number it cannot hold ("1e400").
            _pointer = Pointer();
            _problem = "number out of range (" + TokenBefore(position) + " does not fit a double)";
            return false;
        }
        // Broken syntax is located by line and column instead of a pointer.
        _pointer.clear();
        _problem = "not valid JSON at " + LineAndColumn(position) + ": " + Reason(ex.what());
        return false;
    }

    // Moves the root out, so it can be called only once.
    std::optional<Json> Result() { return _done ? std::optional<Json>(std::move(_root)) : std::nullopt; }
    const std::string& Problem() const { return _problem; }
    const std::string& PointerText() const { return _pointer; }

private:
    // One open container. `value` points into the tree under _root; it stays valid because a
    // parent gets no new element until its child is closed and popped.
    struct Level {
        Json* value;
        std::string key; // the member being read (objects)
        bool hasKey = false;
    };

    // Stores a finished scalar. With no container open it is the whole document, such as a file
    // that holds just 5.
    bool Add(Json&& v) {
        if (_stack.empty()) {
            _root = std::move(v);
            _done = true;
            return true;
        }
        Level& top = _stack.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(v));
        } else {
            (*top.value)[top.key] = std::move(v);
            top.hasKey = false;
        }
        return true;
    }

    bool Open(Json&& container) {
        // Tested before the push: 256 open containers are accepted and the 257th is refused.
        if (_stack.size() >= ContentJson::MAX_DEPTH) {
            _pointer = Pointer();
            _problem = "nested deeper than " + std::to_string(ContentJson::MAX_DEPTH) + " arrays and objects";
            return false;
        }
        Json* slot = nullptr;
        if (_stack.empty()) {
            _root = std::move(container);
            slot = &_root;
        } else {
            Level& top = _stack.back();
            if (top.value->is_array()) {
                top.value->push_back(std::move(container));
                slot = &top.value->back();
            } else {
                // Keeps the address of the stored member, not of the moved-from argument, since
                // later events fill it in place. The key text stays in the level so Pointer() can
                // still name this member while the child is open.
                slot = &((*top.value)[top.key] = std::move(container));
                top.hasKey = false;
            }
        }
        _stack.push_back(Level{slot, {}, false});
        return true;
    }

    bool Close() {
        _stack.pop_back();
        // Closing the outermost container completes the document.
        if (_stack.empty()) _done = true;
        return true;
    }

    // The JSON pointer of the value being read (the pending member of an object included).
    std::string Pointer() const {
        std::string out;
        for (size_t i = 0; i < _stack.size(); ++i) {
            const Level& level = _stack[i];
            const bool last = i + 1 == _stack.size();
            std::string segment;
            if (level.value->is_array()) {
                // Inner levels are the array's last element; the innermost is the next one.
                const size_t size = level.value->size();
                // For {"a": [1, 2, 1e400]} the array holds two elements when the number fails, so
                // the pointer is "/a/2".
                segment = std::to_string(last ? size : size - 1);
            } else if (!last || level.hasKey) {
                segment = level.key;
            } else {
                continue;
            }
            out += '/';
            // JSON pointer escapes: the key "a/b" becomes "a~1b", so it is not taken for two
            // levels.
            for (char c : segment) out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
        }
        // A pointer into deep nesting says where it starts; the rest is only more of the same.
        constexpr size_t MOST = 120;
        // Cuts at a slash, so no segment or escape is split. The text starts with a slash, so
        // rfind finds one.
        if (out.size() > MOST) out = out.substr(0, out.rfind('/', MOST)) + "/...";
        return out;
    }

    std::string LineAndColumn(size_t position) const {
        size_t line = 1, column = 1;
        for (size_t i = 0; i + 1 < position && i < _text.size(); ++i) {
            if (_text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    // The number the lexer stopped on: the run of number characters that ends at `position`.
    std::string TokenBefore(size_t position) const {
        // The position may lie past the end of the text, so it is clamped first. The run is then
        // widened both ways, and at most 40 characters are quoted.
        size_t end = std::min(position, _text.size());
        size_t start = end;
        auto isNumberChar = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; };
        while (start > 0 && isNumberChar(_text[start - 1])) --start;
        while (end < _text.size() && isNumberChar(_text[end])) ++end;
        std::string token(_text.substr(start, std::min<size_t>(end - start, 40)));
        return Log::Printable(token);
    }

    // The parser's own reason, without its exception tag and position (we give our own).
    static std::string Reason(std::string_view what) {
        if (const size_t tag = what.find("] "); tag != std::string_view::npos) what.remove_prefix(tag + 2);
        constexpr std::string_view PREFIX = "parse error";
        if (what.starts_with(PREFIX)) {
            const size_t colon = what.find(": ");
            if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
        }
        return Log::Printable(what);
    }

    std::string_view _text;
    Json _root;
    std::vector<Level> _stack;
    bool _done = false;
    std::string _problem;
    std::string _pointer;
};

} // namespace

std::optional<nlohmann::json> ContentJson::Parse(std::string_view text, const std::string& file, ContentErrors& errors) {
    Builder builder(text);
    bool ok = false;
    try {
        // The last two arguments are strict, which refuses text after the value, and
        // ignore_comments, which is off, so comments are errors. Trailing text fails after the
        // root is complete, so `ok` must be checked before Result() is used.
        ok = Json::sax_parse(text, &builder, Json::input_format_t::json, true, false);
    } catch (const std::exception& e) {
        // The parser reports through the builder; anything else is still only a bad file.
        errors.push_back({file, "", std::string("cannot be read as JSON: ") + Log::Printable(e.what())});
        return std::nullopt;
    }
    if (!ok) {
        errors.push_back({file, builder.PointerText(), builder.Problem().empty() ? "not valid JSON" : builder.Problem()});
        return std::nullopt;
    }
    return builder.Result();
}

} // namespace Crashmoor
