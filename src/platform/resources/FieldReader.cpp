/*
 * Checks authored JSON values while fields are compiled and turns them into floats or template
 * references. Each reader returns false after reporting one problem through the ReadContext, whose
 * path gives the place in the file. The Describe functions word what was found, so that messages
 * read alike.
 */
#include "platform/resources/FieldReader.h"

#include "platform/core/HexColor.h"
#include "platform/resources/ComponentRegistry.h"

#include <cstdio>

namespace Crashmoor {

// Joins the path segments, outermost first; an empty path gives "", which stands for the whole
// file.
std::string ReadContext::Pointer() const {
    std::string out;
    for (const auto& segment : _path) {
        out += '/';
        // JSON pointer escapes: '~' -> "~0", '/' -> "~1".
        for (char c : segment) {
            if (c == '~') {
                out += "~0";
            } else if (c == '/') {
                out += "~1";
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string DescribeJson(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
    case Json::value_t::string: {
        std::string s = j.get<std::string>();
        // Long strings are cut to 40 bytes to keep a message on one readable line.
        if (s.size() > 40) s = s.substr(0, 40) + "...";
        return "a string \"" + s + "\"";
    }
    case Json::value_t::array: return "an array of " + std::to_string(j.size());
    case Json::value_t::object: return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + j.dump();
    default: return "an unreadable value";
    }
}

std::string DescribeNumber(double v) {
    // Whole numbers print without a fraction, 5 rather than 5.0. The 1e15 limit keeps the cast to
    // long long in range and leaves larger values to the JSON form.
    if (std::trunc(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return Json(v).dump();
}

// Fills `out`, which needs room for maxCount floats, or for four when allowColour is set, since a
// colour writes all of r, g, b and a. After a failure `out` may be partly written, so callers must
// go by the result.
bool ReadFloats(const Json& j, ReadContext& ctx, float* out, int minCount, int maxCount, float fill, bool allowColour) {
    const std::string counts = minCount == maxCount ? std::to_string(minCount) : std::to_string(minCount) + " or " + std::to_string(maxCount);
    if (allowColour && j.is_string()) {
        const std::string s = j.get<std::string>();
        // Content spells every digit out: "#RRGGBB" or "#RRGGBBAA".
        const std::optional<Color> colour = s.size() == 7 || s.size() == 9 ? ParseHexColor(s) : std::nullopt;
        if (colour) {
            out[0] = colour->r;
            out[1] = colour->g;
            out[2] = colour->b;
            out[3] = colour->a;
            return true;
        }
        ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + DescribeJson(j));
        return false;
    }
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount) {
        ctx.Error("expected an array of " + counts + " numbers" + (allowColour ? " or a colour \"#RRGGBB\"" : "") + ", found " +
                  DescribeJson(j));
        return false;
    }
    // Elements the author left out keep `fill`: with counts 3 to 4 and fill 1, [0.2, 0.4, 0.6]
    // gives 0.2, 0.4, 0.6, 1.
    for (int i = 0; i < maxCount; ++i) out[i] = fill;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ReadContext::Scope scope(ctx, std::to_string(i));
            ctx.Error("expected a number, found " + DescribeJson(j[i]));
            return false;
        }
        if (!NumberFits<float>(j[i])) {
            ReadContext::Scope scope(ctx, std::to_string(i));
            ctx.Error("number out of range: " + DescribeJson(j[i]) + " does not fit a float");
            return false;
        }
        // A tighter limit than the float range, compared as double before the value is narrowed.
        if (std::fabs(j[i].get<double>()) > MAX_VECTOR_COMPONENT) {
            ReadContext::Scope scope(ctx, std::to_string(i));
            ctx.Error("expected a number from " + DescribeNumber(-MAX_VECTOR_COMPONENT) + " to " + DescribeNumber(MAX_VECTOR_COMPONENT) +
                      ", found " + DescribeJson(j[i]));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

// Resolves { "ref": "Body/Wheel#Rigidbody" } to a node index and a component type. `type` comes
// back null when the text names no type, and the caller then has only the node to go by. `accepts`
// may be empty, which allows every component type. A JSON null is refused here too, so callers
// must deal with it first.
bool CompileRefPath(const Json& j, ReadContext& ctx, int& node, const ComponentType*& type,
                    const std::function<bool(const ComponentType&)>& accepts, std::string_view expected) {
    // Exactly one member is allowed, so a misspelt or extra key is reported instead of ignored.
    if (!j.is_object() || j.size() != 1 || !j.contains("ref") || !j["ref"].is_string()) {
        ctx.Error("expected { \"ref\": \"Path/To/Object#Type\" } or null, found " + DescribeJson(j));
        return false;
    }
    const TemplateNodes* nodes = ctx.Nodes();
    if (!nodes) {
        ctx.Error("references to objects are only allowed inside templates");
        return false;
    }
    const std::string text = j["ref"].get<std::string>();
    const size_t hash = text.find('#');
    // Without a '#', substr(0, npos) takes the whole text as the path. "Body#" leaves an empty
    // type name and is treated like "Body".
    const std::string path = text.substr(0, hash);
    const std::string typeName = hash == std::string::npos ? "" : text.substr(hash + 1);
    node = nodes->FindNode(path);
    if (node < 0) {
        ctx.Error("no object \"" + path + "\" in this template");
        return false;
    }
    type = nullptr;
    if (!typeName.empty()) {
        type = ComponentRegistry::Find(typeName);
        if (!type) {
            ctx.Error("unknown component type \"" + typeName + "\"");
            return false;
        }
        bool present = false;
        // Compares addresses, so the node list must hold the registry's own entries.
        for (const ComponentType* t : nodes->ComponentsOf(node)) present = present || t == type;
        if (!present) {
            ctx.Error("object \"" + path + "\" has no " + typeName);
            return false;
        }
        if (accepts && !accepts(*type)) {
            ctx.Error(typeName + " is not " + std::string(expected) + " of the expected type");
            return false;
        }
        return true;
    }
    // With no type named, one acceptable component on the object is enough. It is not written to
    // `type`, so the choice is left to the caller.
    if (accepts) {
        bool any = false;
        for (const ComponentType* t : nodes->ComponentsOf(node)) any = any || accepts(*t);
        if (!any) {
            ctx.Error("object \"" + path + "\" has no component of the expected type");
            return false;
        }
    }
    return true;
}

} // namespace Crashmoor
