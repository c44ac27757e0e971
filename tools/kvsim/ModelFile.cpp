/*
 * Turns the bytes of a JSON model file into a ModelDescription, or into one text saying why the
 * file is refused. ReadModelFile has the bytes parsed, then Reader walks the tree from the top
 * down, handing each step a JSON value and its place in the file, and fills the structs.
 * References between documents, components and configurations wait for CheckModel, which runs when
 * every document has been read. The first error throws a Refusal that ends the whole read, so a
 * caller gets a complete model or none. The free functions after Reader hold the two rules for
 * comparing names, the look-ups in the host's type registry and the wording for kinds, units and
 * codes.
 */
#include "ModelFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ModelJson.h"
#include "hostsim/HsApplication.h"
#include "mfc/CString.h"
#include "mfc/KvTextConvert.h"

using nlohmann::json;

namespace {

// Compared exactly, case included, by IsKnownMateType. Feature types come from the host's
// registry, but mate types are known by this list alone, so a new one must be added here.
const wchar_t* const kMateTypes[] = {
    L"MateCoincident", L"MateConcentric", L"MateParallel", L"MatePerpendicular",
    L"MateTangent",    L"MateDistance",   L"MateAngle",    L"MateInPlace",
};

// The error of one value, named by its place in the file.
struct Refusal {
    // Holds the place and the error in one text, which ReadModelFile hands to its caller
    // unchanged.
    std::string reason;
};

// Joins place and error, as in "documents[0].path: an empty text". Since it never returns,
// functions such as Value can end in a call to it without a return statement.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw Refusal{where + ": " + what};
}

std::wstring Wide(const std::string& text) {
    return KvUtf8ToWide(text.data(), text.size());
}
std::string Narrow(const std::wstring& text) {
    return KvWideToUtf8(text.data(), text.size());
}

// Keeps no state of its own: each method works on the JSON value and the place text it is given.
// The place grows on the way down, as from "documents[0]" to "documents[0].features[2].values", so
// an error deep in the tree still says where it is.
class Reader {
public:
    // Format and version are settled before the documents are read, so that a file of another
    // layout is not judged by the rules for this one.
    ModelDescription Read(const json& root) {
        Expect(root, "the file", json::value_t::object, "an object");
        CheckKeys(root, "the file", {"format", "version", "main", "documents"});
        // The test for the key must come first: operator[] on a const json object has undefined
        // behaviour when the key is missing.
        if (!root.contains("format") || !root["format"].is_string() || root["format"] != "kvsim-model")
            Refuse("format", "\"kvsim-model\" expected");
        const json& version = Member(root, "the file", "version");
        // True for signed and unsigned whole numbers, but 1.0 is stored as a floating-point number
        // and refused.
        if (!version.is_number_integer()) Refuse("version", "a whole number expected");
        if (version.get<std::int64_t>() != kModelFormatVersion)
            Refuse("version", "version " + version.dump() + " is not known (this kvsim reads version " +
                                  std::to_string(kModelFormatVersion) + ")");
        ModelDescription model;
        // Taken as a plain text here. That it names a document of the file can be checked only
        // once they are all read, at the end of CheckModel.
        model.main = Text(Member(root, "the file", "main"), "main");
        const json& documents = Member(root, "the file", "documents");
        Expect(documents, "documents", json::value_t::array, "a list");
        for (std::size_t i = 0; i < documents.size(); ++i)
            model.documents.push_back(Document(documents[i], "documents[" + std::to_string(i) + "]"));
        // Must follow the loop: a component may show a document that is listed further down in the
        // file.
        CheckModel(model);
        return model;
    }

private:
    // Wording for the "found ..." part of errors. The parser stores 3 as unsigned and -3 as
    // signed, and both read as a whole number to the user.
    static const char* TypeName(const json& v) {
        switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "a list";
        case json::value_t::string: return "a text";
        case json::value_t::boolean: return "true or false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "a whole number";
        case json::value_t::number_float: return "a number";
        default: return "a value of no known kind";
        }
    }
    // Compares the exact stored type, so it does not suit numbers, which have three: Number and
    // Long test with is_number and is_number_integer instead.
    static void Expect(const json& v, const std::string& where, json::value_t type, const char* what) {
        if (v.type() != type) Refuse(where, std::string(what) + " expected, found " + TypeName(v));
    }
    // The reference points into the parsed tree and lasts as long as that tree does. Callers have
    // checked with Expect or EachObject that the value is an object.
    static const json& Member(const json& object, const std::string& where, const char* key) {
        auto it = object.find(key);
        if (it == object.end()) Refuse(where, std::string("\"") + key + "\" missing");
        return *it;
    }
    // Each object of the list under key, when the object v has one, with its place for
    // errors ("where.key[i]").
    template <class Read> static void EachObject(const json& v, const std::string& where, const char* key, Read read) {
        // A missing list counts as an empty one. Where the list is required, the caller asks
        // Member for it first, as is done for the ends of a mate.
        if (!v.contains(key)) return;
        const json& list = v[key];
        const std::string listAt = where + "." + key;
        Expect(list, listAt, json::value_t::array, "a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = listAt + "[" + std::to_string(i) + "]";
            Expect(list[i], at, json::value_t::object, "an object");
            read(list[i], at);
        }
    }
    // Refusing unknown keys makes a misspelled optional key an error; otherwise "supressedIn"
    // would be dropped and the feature would stay unsuppressed everywhere. The comparison is
    // exact, case included, and a key added to the format must be added to the list of its caller.
    static void CheckKeys(const json& object, const std::string& where, std::initializer_list<const char*> keys) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) Refuse(where, "unknown key \"" + it.key() + "\"");
        }
    }
    // An empty text is refused because the model uses empty strings for "not given", as in a
    // component's parent or a document's active configuration. Where an empty text is a proper
    // value, Value calls WholeText instead.
    static std::wstring Text(const json& v, const std::string& where) {
        Expect(v, where, json::value_t::string, "a text");
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) Refuse(where, "an empty text");
        return WholeText(s, where);
    }
    // The host's texts end at the first \u0000: a text holding one would be cut short.
    static std::wstring WholeText(const std::string& s, const std::string& where) {
        // Searching the UTF-8 bytes is enough, since a zero byte occurs in UTF-8 only as the
        // character U+0000 itself.
        if (s.find('\0') != std::string::npos) Refuse(where, "a text holding \\u0000, where the host's texts end");
        return Wide(s);
    }
    // A missing key gives an empty list, the same as [], and names are kept in file order with
    // repeats.
    static std::vector<std::wstring> Texts(const json& object, const std::string& where, const char* key) {
        std::vector<std::wstring> out;
        auto it = object.find(key);
        if (it == object.end()) return out;
        const std::string at = where + "." + key;
        Expect(*it, at, json::value_t::array, "a list");
        for (std::size_t i = 0; i < it->size(); ++i) out.push_back(Text((*it)[i], at + "[" + std::to_string(i) + "]"));
        return out;
    }
    // "configurationIn": {assembly configuration: configuration shown there}.
    static ModelShownIn ShownIn(const json& object, const std::string& where) {
        ModelShownIn out;
        auto it = object.find("configurationIn");
        if (it == object.end()) return out;
        const std::string at = where + ".configurationIn";
        Expect(*it, at, json::value_t::object, "an object");
        std::set<std::wstring> seen;
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            const std::wstring in = Text(json(entry.key()), at);
            // "A" and "a" are two keys to JSON but one configuration to the host, so two entries
            // would leave open which one counts.
            if (!seen.insert(Lower(in)).second)
                Refuse(at, "configuration \"" + entry.key() + "\" is given twice (names are compared ignoring case)");
            out[in] = Text(entry.value(), at + "." + entry.key());
        }
        return out;
    }
    // Takes whole numbers as well, so 5 becomes 5.0. The test for finite values keeps infinity out
    // of coordinates and dimensions.
    static double Number(const json& v, const std::string& where) {
        if (!v.is_number()) Refuse(where, std::string("a number expected, found ") + TypeName(v));
        const double d = v.get<double>();
        if (!std::isfinite(d)) Refuse(where, "the number is out of range");
        return d;
    }
    // The count must match exactly: a point given as [0, 0] where N is 3 is refused, not filled up
    // with a zero.
    template <std::size_t N> static std::array<double, N> Numbers(const json& v, const std::string& where) {
        Expect(v, where, json::value_t::array, "a list");
        if (v.size() != N) Refuse(where, std::to_string(N) + " numbers expected");
        std::array<double, N> out{};
        for (std::size_t i = 0; i < N; ++i) out[i] = Number(v[i], where + "[" + std::to_string(i) + "]");
        return out;
    }
    // Reads lists of rows with a fixed width. A row of the wrong length is reported under its own
    // index, as in "sketch.circles[1]: 3 numbers expected", and a missing key gives no rows.
    template <std::size_t N>
    static std::vector<std::array<double, N>> NumberRows(const json& object, const std::string& where,
                                                         const char* key) {
        std::vector<std::array<double, N>> out;
        auto it = object.find(key);
        if (it == object.end()) return out;
        const std::string at = where + "." + key;
        Expect(*it, at, json::value_t::array, "a list");
        for (std::size_t i = 0; i < it->size(); ++i) out.push_back(Numbers<N>((*it)[i], at + "[" + std::to_string(i) + "]"));
        return out;
    }
    static LONG Long(const json& v, const std::string& where) {
        if (!v.is_number_integer()) Refuse(where, std::string("a whole number expected, found ") + TypeName(v));
        // Large unsigned values must be caught before the conversion to int64:
        // 18446744073709551615 would typically become -1 there and pass the range test below.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int32_t>::max()))
            Refuse(where, "the number is out of range");
        const std::int64_t n = v.get<std::int64_t>();
        // The bounds are those of a 32-bit integer whatever the width of LONG, so the same file is
        // accepted or refused alike on every platform.
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            Refuse(where, "the number is out of range");
        return LONG(n);
    }
    // Looks at the shape alone, one key with one of three names. That the value is a list of three
    // numbers is checked in Locator, so that {"edge": 5} gets an error about its point.
    static bool IsLocator(const json& v) {
        return v.is_object() && v.size() == 1 &&
               (v.contains("edge") || v.contains("face") || v.contains("vertex"));
    }
    static HsLocator Locator(const json& v, const std::string& where) {
        if (!IsLocator(v)) Refuse(where, "a locator ({\"edge\"|\"face\"|\"vertex\": [x, y, z]}) expected");
        HsLocator l;
        const auto it = v.begin();
        // IsLocator has let through just three keys, so what is neither edge nor face is a vertex.
        // {"face": [0, 0, 0.01]} gives kvSelFace with that point.
        l.kind = it.key() == "edge" ? kvSelEdge : it.key() == "face" ? kvSelFace : kvSelVertex;
        l.point = Numbers<3>(*it, where + "." + it.key());
        return l;
    }
    // The items of a list value: a list, or an object naming the list's kind, as the
    // writer gives an empty list ({"doubles": []}).
    static const json& ListItems(const json& v, const std::string& where, const char* kind, std::string& at) {
        // Passed back so that errors on items name the path as the file has it: ".doubles[2]"
        // follows the key when the list is wrapped in an object, and "[2]" when it is not.
        at = where;
        // The wrapper must name the kind the key expects: {"longs": []} under a key for numbers
        // falls through and is refused as no list.
        if (v.is_object() && v.size() == 1 && v.begin().key() == kind) {
            at = where + "." + kind;
            Expect(v.front(), at, json::value_t::array, "a list");
            return v.front();
        }
        if (!v.is_array()) Refuse(where, std::string("a list expected, found ") + TypeName(v));
        return v;
    }
    // Shared by the list kinds of Value: read turns one item and its place into an Item, and the
    // first item it refuses ends the whole read. An empty list gives an empty vector.
    template <class Item, class Read>
    static std::vector<Item> List(const json& v, const std::string& where, const char* kind, Read read) {
        std::string at;
        const json& items = ListItems(v, where, kind, at);
        std::vector<Item> out;
        for (std::size_t i = 0; i < items.size(); ++i) out.push_back(read(items[i], at + "[" + std::to_string(i) + "]"));
        return out;
    }
    static LONG Code(const json& v, const std::string& where, const HsValueKey& key) {
        const LONG code = Long(v, where);
        // A key without listed codes takes any whole number that Long lets through.
        if (!key.codes.empty() && std::find(key.codes.begin(), key.codes.end(), code) == key.codes.end())
            Refuse(where, "code " + std::to_string(code) + " is not one the host knows (" + ModelCodesText(key) + ")");
        return code;
    }
    static bool Flag(const json& v, const std::string& where, const HsValueKey& key, const std::wstring& type) {
        if (!v.is_boolean()) Refuse(where, std::string("true or false expected, found ") + TypeName(v));
        const bool flag = v.get<bool>();
        // A flag with exactly one code has a fixed value. With codes {1}, true passes and false is
        // refused with "always true": since the flag given differs from the fixed value, the text
        // names its opposite.
        if (key.codes.size() == 1 && flag != (key.codes[0] != 0))
            Refuse(where, std::string("always ") + (flag ? "false" : "true") + " for a " + Narrow(type));
        return flag;
    }
    // The value of a declared key, of the key's kind: whole numbers are numbers where
    // the key keeps a number, and a single locator is a list of one where it keeps a list.
    static HsValue Value(const json& v, const std::string& where, const HsValueKey& key, const std::wstring& type) {
        const auto number = [](const json& item, const std::string& at) { return Number(item, at); };
        const auto locator = [](const json& item, const std::string& at) { return Locator(item, at); };
        // The declared kind picks the reader, not the JSON type: 5 becomes a double under a Number
        // key and a LONG under a Code key.
        switch (key.kind) {
        case HsValueKind::Flag: return Flag(v, where, key, type);
        case HsValueKind::Code: return Code(v, where, key);
        case HsValueKind::Number: return Number(v, where);
        case HsValueKind::Numbers: return List<double>(v, where, "doubles", number);
        case HsValueKind::Codes:
            // Items are checked for range by Long; the key's list of codes is not applied to them.
            return List<LONG>(v, where, "longs", [](const json& item, const std::string& at) { return Long(item, at); });
        case HsValueKind::Text:
            // Does not go through Text, because an empty text is allowed as a feature value.
            Expect(v, where, json::value_t::string, "a text");
            return WholeText(v.get_ref<const std::string&>(), where);
        case HsValueKind::Locator:
        case HsValueKind::Reference: return Locator(v, where);
        case HsValueKind::Locators:
            // Must be tested before List: a single locator is an object, and ListItems would
            // refuse it as no list.
            if (IsLocator(v)) return HsLocators{Locator(v, where)};
            return List<HsLocator>(v, where, "locators", locator);
        // Leads to the Refuse below the switch, which also takes any kind without a case here.
        case HsValueKind::Object: break;
        }
        Refuse(where, "the host holds a document object here, which a model file cannot give");
    }
    // The feature's values, each under a key its type declares; the flags the type
    // fixes are filled in where the file leaves them out.
    static HsValues Values(const json& values, const std::string& where, const std::wstring& type) {
        Expect(values, where, json::value_t::object, "an object");
        // Feature has already refused unknown types, so the null tests below are a second guard
        // for callers that have not.
        const HsFeatureType* declared = HsFeatureTypes::Find(type);
        HsValues out;
        for (auto it = values.begin(); it != values.end(); ++it) {
            const HsValueKey* key = declared ? declared->FindKey(it.key()) : nullptr;
            // The file can set nothing the type does not declare, which catches misspelled keys
            // before the host sees the values.
            if (!key) Refuse(where, UnknownKey(it.key(), declared, type));
            out.Set(it.key(), Value(*it, where + "." + it.key(), *key, type));
        }
        // Done before Feature hands the values to the host's Check, which thus sees the same set
        // whether or not the file spells the fixed flags out. A flag with codes {1} that is left
        // out becomes true; flags that are not fixed stay unset.
        if (declared)
            for (const HsValueKey& key : declared->Keys())
                if (key.kind == HsValueKind::Flag && key.codes.size() == 1 && !out.Has(key.key))
                    out.Set(key.key, key.codes[0] != 0);
        return out;
    }
    // Builds the most helpful text that fits: the type keeps no values, or the key differs from a
    // declared one in case alone and the declared spelling is shown, or the user is sent to the
    // list of keys.
    static std::string UnknownKey(const std::string& key, const HsFeatureType* declared, const std::wstring& type) {
        const std::string what = "unknown key \"" + key + "\" of " + Narrow(type);
        if (!declared || declared->Keys().empty()) return what + ", which keeps no values";
        for (const HsValueKey& known : declared->Keys())
            if (SameName(Wide(known.key), Wide(key))) return what + " (the key is \"" + known.key + "\")";
        return what + " (kvsim --values " + Narrow(type) + " lists its keys)";
    }
    static ModelSketch Sketch(const json& v, const std::string& where) {
        Expect(v, where, json::value_t::object, "an object");
        CheckKeys(v, where, {"origin", "normal", "rectangles", "circles", "points"});
        ModelSketch s;
        // Origin and normal keep the defaults of ModelSketch when the file leaves them out.
        if (v.contains("origin")) s.origin = Numbers<3>(v["origin"], where + ".origin");
        if (v.contains("normal")) s.normal = Numbers<3>(v["normal"], where + ".normal");
        // The sum of absolute values is zero only if all three are zero, so [0, 0, -1] passes with
        // 1. The normal is kept as given and is not scaled to unit length.
        if (std::fabs(s.normal[0]) + std::fabs(s.normal[1]) + std::fabs(s.normal[2]) == 0)
            Refuse(where + ".normal", "a direction of length zero");
        s.rectangles = NumberRows<4>(v, where, "rectangles");
        s.circles = NumberRows<3>(v, where, "circles");
        s.points = NumberRows<2>(v, where, "points");
        // The third number of a circle's row is its radius: [0, 0, 0.005] passes, while a radius
        // of zero or below is refused under the circle's index.
        for (std::size_t i = 0; i < s.circles.size(); ++i)
            if (s.circles[i][2] <= 0) Refuse(where + ".circles[" + std::to_string(i) + "]", "a radius above zero expected");
        return s;
    }
    // Also reads sub-features, with top false. As those may not have sub-features again, the
    // recursion goes one level deep at most, whatever the file holds.
    ModelFeature Feature(const json& v, const std::string& where, bool top) {
        Expect(v, where, json::value_t::object, "an object");
        CheckKeys(v, where, {"name", "type", "values", "sketch", "suppressedIn", "subFeatures"});
        ModelFeature f;
        f.name = Text(Member(v, where, "name"), where + ".name");
        f.type = Text(Member(v, where, "type"), where + ".type");
        // Must come before the values are read, since their keys are looked up by type; a
        // misspelled type would otherwise be reported as an unknown key.
        if (!IsKnownFeatureType(f.type)) Refuse(where + ".type", "unknown feature type \"" + Narrow(f.type) + "\"");
        // Without "values" an empty object is passed on, so that the flags fixed by the type are
        // still filled in.
        f.values = Values(v.contains("values") ? v["values"] : json::object(), where + ".values", f.type);
        if (v.contains("sketch")) {
            if (f.type != L"ProfileFeature") Refuse(where + ".sketch", "only a \"ProfileFeature\" has a sketch");
            // Tells an empty sketch {}, which keeps the defaults of ModelSketch, from a feature
            // that has no sketch at all.
            f.hasSketch = true;
            f.sketch = Sketch(v["sketch"], where + ".sketch");
        }
        f.suppressedIn = Texts(v, where, "suppressedIn");
        if (v.contains("subFeatures")) {
            if (!top) Refuse(where + ".subFeatures", "sub-features have no sub-features of their own");
            const json& subs = v["subFeatures"];
            Expect(subs, where + ".subFeatures", json::value_t::array, "a list");
            for (std::size_t i = 0; i < subs.size(); ++i)
                f.subFeatures.push_back(Feature(subs[i], where + ".subFeatures[" + std::to_string(i) + "]", false));
        }
        // Each value has passed by itself; here the host judges the complete set, fixed flags
        // included. Status 0 means accepted, and any other status is put into the error text.
        if (const HsFeatureType* type = HsFeatureTypes::Find(f.type)) {
            const LONG status = type->Check(f.values);
            if (status != 0)
                Refuse(where, "the host does not accept the values of \"" + Narrow(f.name) + "\" (status " +
                                  std::to_string(status) + ")");
        }
        return f;
    }
    // Reads one document by its own content. Names that point elsewhere, such as the active
    // configuration, the documents shown by components and the ends of mates, are stored as texts
    // and resolved in CheckModel.
    ModelDocument Document(const json& v, const std::string& where) {
        Expect(v, where, json::value_t::object, "an object");
        CheckKeys(v, where, {"path", "type", "configurations", "active", "features", "components", "nested", "mates"});
        ModelDocument d;
        d.path = Text(Member(v, where, "path"), where + ".path");
        const std::wstring type = Text(Member(v, where, "type"), where + ".type");
        if (type != L"part" && type != L"assembly") Refuse(where + ".type", "\"part\" or \"assembly\" expected");
        d.assembly = type == L"assembly";
        // Without this key the document keeps the configurations ModelDocument starts with. A list
        // that is given replaces them and must begin with "Default", spelled exactly so.
        if (v.contains("configurations")) {
            d.configurations = Texts(v, where, "configurations");
            if (d.configurations.empty() || d.configurations.front() != L"Default")
                Refuse(where + ".configurations", "the first configuration is \"Default\"");
        }
        // Left empty when the file does not name one, which CheckModel accepts.
        if (v.contains("active")) d.active = Text(v["active"], where + ".active");
        if (v.contains("features")) {
            const json& features = v["features"];
            Expect(features, where + ".features", json::value_t::array, "a list");
            for (std::size_t i = 0; i < features.size(); ++i)
                d.features.push_back(Feature(features[i], where + ".features[" + std::to_string(i) + "]", true));
        }
        // Goes by the presence of the key, so even an empty list is refused for a part.
        if (!d.assembly && (v.contains("components") || v.contains("nested") || v.contains("mates")))
            Refuse(where, "a part has no components or mates");
        EachObject(v, where, "components", [&](const json& c, const std::string& at) {
            CheckKeys(c, at, {"name", "document", "configuration", "parent", "configurationIn", "skippedIn"});
            ModelComponent m;
            m.name = Text(Member(c, at, "name"), at + ".name");
            m.document = Text(Member(c, at, "document"), at + ".document");
            // Configuration and parent stay empty when left out. Text refuses "", so an empty
            // field can only mean that the file did not give it.
            if (c.contains("configuration")) m.configuration = Text(c["configuration"], at + ".configuration");
            if (c.contains("parent")) m.parent = Text(c["parent"], at + ".parent");
            m.configurationIn = ShownIn(c, at);
            m.skippedIn = Texts(c, at, "skippedIn");
            d.components.push_back(m);
        });
        // States for components that a sub-assembly brings in. The entry holds a path such as
        // "Sub-1/Part-1", which CheckModel follows down through the documents.
        EachObject(v, where, "nested", [&](const json& c, const std::string& at) {
            CheckKeys(c, at, {"component", "configuration", "configurationIn", "skippedIn"});
            ModelNested n;
            n.component = Text(Member(c, at, "component"), at + ".component");
            if (c.contains("configuration")) n.configuration = Text(c["configuration"], at + ".configuration");
            n.configurationIn = ShownIn(c, at);
            n.skippedIn = Texts(c, at, "skippedIn");
            d.nested.push_back(n);
        });
        EachObject(v, where, "mates", [&](const json& m, const std::string& at) {
            CheckKeys(m, at, {"name", "type", "ends"});
            ModelMate mate;
            mate.name = Text(Member(m, at, "name"), at + ".name");
            mate.type = Text(Member(m, at, "type"), at + ".type");
            if (!IsKnownMateType(mate.type)) Refuse(at + ".type", "unknown mate type \"" + Narrow(mate.type) + "\"");
            // The ends are required: a mate without them is refused where it stands.
            Member(m, at, "ends");
            EachObject(m, at, "ends", [&](const json& end, const std::string& endAt) {
                CheckKeys(end, endAt, {"component", "feature"});
                mate.ends.push_back({Text(Member(end, endAt, "component"), endAt + ".component"),
                                     Text(Member(end, endAt, "feature"), endAt + ".feature")});
            });
            d.mates.push_back(mate);
        });
        return d;
    }

    // Names and references across the whole file.
    static void CheckModel(const ModelDescription& model) {
        // Returns true if the name is new and records it in the same call. It lowers case as Lower
        // and SameName do, so names the host would take for one collide here.
        auto unique = [](std::set<std::wstring>& seen, const std::wstring& name) {
            std::wstring key;
            for (wchar_t c : name) key += wchar_t(std::towlower(c));
            return seen.insert(key).second;
        };
        // Configurations and components are found as the host finds them, but two the
        // add-in would take for one are refused: it would act on the one for the other.
        auto uniqueToAddin = [](std::set<std::wstring>& seen, const std::wstring& name) {
            // Uses the add-in's own way of lowering case, which need not agree with towlower on
            // every character. That is why both kinds of key are kept for components below.
            return seen.insert(AddinNameKey(name)).second;
        };
        std::map<std::wstring, const ModelDocument*> byPath;
        // emplace keeps the first of two documents with the same path. The second is refused
        // further down, after the walk for nesting.
        for (const ModelDocument& d : model.documents) byPath.emplace(Lower(d.path), &d);
        auto find = [&](const std::wstring& path) -> const ModelDocument* {
            auto it = byPath.find(Lower(path));
            return it == byPath.end() ? nullptr : it->second;
        };
        // An assembly may not show itself, directly or through its sub-assemblies, nor
        // nest more documents than the host loads one within the other: a depth-first
        // walk that visits each document once, on a stack of its own (a file may nest
        // documents far deeper than the program's stack would take).
        // Each document met: 0 while on the current path, then how deep it nests.
        std::map<const ModelDocument*, int> depthOf;
        struct Visit {
            const ModelDocument* document;
            std::size_t next; // the next component to follow
            int deepest;      // below the components followed so far
        };
        for (const ModelDocument& root : model.documents) {
            // A document reached from an earlier root has been measured already, so the total work
            // grows with the number of components and not with the number of paths through them.
            if (!depthOf.emplace(&root, 0).second) continue;
            std::vector<Visit> path{{&root, 0, 0}};
            while (!path.empty()) {
                // This reference into the vector is no longer valid after a push_back or pop_back,
                // so it must not be used once either has been called in this round.
                Visit& at = path.back();
                if (at.next < at.document->components.size()) {
                    // The index moves on before the sub-document is pushed, so the walk continues
                    // with the next component when it comes back to this one.
                    const ModelDocument* shown = find(at.document->components[at.next++].document);
                    // Passed over here; the check of the components below refuses it with the
                    // component's name in the error.
                    if (!shown) continue;
                    // The entry is made with 0, which marks the document as on the current path.
                    // If A shows B and B shows A, both hold 0 when A is met again, and that is the
                    // loop. A document with a finished depth is used without walking it again.
                    auto [met, first] = depthOf.emplace(shown, 0);
                    if (first)
                        path.push_back({shown, 0, 0});
                    else if (met->second == 0)
                        Refuse("documents", "assembly \"" + Narrow(shown->path) + "\" contains itself");
                    else
                        at.deepest = std::max(at.deepest, met->second);
                    continue;
                }
                // Refers to the document itself and not to the stack entry, so it stays valid
                // after the pop_back below.
                const ModelDocument& d = *at.document;
                // A document without components has depth 1, and an assembly of such parts has
                // depth 2. A depth equal to kMaxNesting is still accepted.
                const int depth = at.deepest + 1;
                if (depth > HsApplication::kMaxNesting)
                    Refuse("documents", "assembly \"" + Narrow(d.path) + "\" nests documents " + std::to_string(depth) +
                                            " deep, more than the host loads (" +
                                            std::to_string(HsApplication::kMaxNesting) + ")");
                // Replaces the 0 and so marks the document as finished. Depths start at 1, so a
                // finished document is never mistaken for one on the path.
                depthOf[&d] = depth;
                path.pop_back();
                // Hands the depth up to the document that showed this one, which keeps the
                // greatest of those it gets.
                if (!path.empty()) path.back().deepest = std::max(path.back().deepest, depth);
            }
        }
        // Lower-case configuration names and full component names of a document, made when first asked.
        std::map<const ModelDocument*, std::set<std::wstring>> configNames;
        // The returned reference stays valid while sets for other documents are added, because
        // std::map does not move its elements.
        auto configsOf = [&](const ModelDocument& d) -> const std::set<std::wstring>& {
            auto [it, made] = configNames.emplace(&d, std::set<std::wstring>());
            if (made)
                for (const std::wstring& c : d.configurations) it->second.insert(Lower(c));
            return it->second;
        };
        std::map<const ModelDocument*, std::map<std::wstring, const ModelComponent*>> componentNames;
        // Finds a component by its full name within one document, as "Sub-1/Part-1" for one placed
        // below another, ignoring case. Returns null when there is none.
        auto componentOf = [&](const ModelDocument& d, const std::wstring& full) -> const ModelComponent* {
            auto [it, made] = componentNames.emplace(&d, std::map<std::wstring, const ModelComponent*>());
            if (made)
                for (const ModelComponent& c : d.components)
                    it->second.emplace(Lower(c.parent.empty() ? c.name : c.parent + L"/" + c.name), &c);
            const auto found = it->second.find(Lower(full));
            return found == it->second.end() ? nullptr : found->second;
        };
        // The names of the components a document shows at its top, by the add-in's key;
        // made when first asked.
        std::map<const ModelDocument*, std::map<std::wstring, std::wstring>> topNames;
        // Components with a parent are left out, since CheckPlacement compares names at the level
        // directly below the parent.
        auto topNamesOf = [&](const ModelDocument& d) -> const std::map<std::wstring, std::wstring>& {
            auto [it, made] = topNames.emplace(&d, std::map<std::wstring, std::wstring>());
            if (made)
                for (const ModelComponent& c : d.components)
                    if (c.parent.empty()) it->second.emplace(AddinNameKey(c.name), c.name);
            return it->second;
        };
        // The component a nested entry names, as the host finds it: at each level the
        // components the sub-assembly shown there brings come before those the document
        // itself puts below the component.
        auto nestedIn = [&](const ModelDocument& top, const std::wstring& path, const std::string& at) {
            // Names are looked up in this document, with prefix as the full name reached within
            // it. Both change together when the path steps into a sub-assembly.
            const ModelDocument* in = &top;
            std::wstring prefix; // of the component reached, within `in`
            const ModelComponent* reached = nullptr;
            // Takes the path apart at each slash: "A/B" gives "A" from 0 to 1 and "B" from 2 to 3,
            // then start is 4 and the loop ends. With <=, a path ending in a slash gives a last
            // empty name, which matches no component and is refused.
            for (std::size_t start = 0; start <= path.size();) {
                const std::size_t end = std::min(path.find(L'/', start), path.size());
                const std::wstring name = path.substr(start, end - start);
                // Null in the first round, when nothing has been reached, so the first name is
                // looked up in the assembly itself.
                const ModelDocument* shown = reached ? find(reached->document) : nullptr;
                const ModelComponent* next = shown ? componentOf(*shown, name) : nullptr;
                if (next) {
                    in = shown;
                    // Starts anew, because names inside the sub-assembly's document do not include
                    // the component that shows it.
                    prefix = name;
                } else {
                    // The component is placed by the same document below the one reached, so its
                    // full name there grows, as from "Sub-1" to "Sub-1/Part-1".
                    prefix = prefix.empty() ? name : prefix + L"/" + name;
                    next = componentOf(*in, prefix);
                }
                if (!next) Refuse(at, "nested \"" + Narrow(path) + "\" names no component");
                reached = next;
                start = end + 1;
            }
            // The search never left the assembly, so this component has its own entry in
            // "components", and states given here too could contradict it. The search cannot come
            // back to the top document, as the walk above has refused every loop.
            if (in == &top)
                Refuse(at, "nested \"" + Narrow(path) + "\" is a component of the assembly itself (its states go "
                           "with it in components)");
            return reached;
        };
        std::set<std::wstring> paths;
        for (std::size_t i = 0; i < model.documents.size(); ++i) {
            const ModelDocument& d = model.documents[i];
            const std::string at = "documents[" + std::to_string(i) + "]";
            if (!unique(paths, d.path)) Refuse(at + ".path", "duplicate document \"" + Narrow(d.path) + "\"");
            // One set of names per document. Those with Keys in their name hold the add-in's form
            // and serve to find duplicates; configs holds the host's form, by which all later
            // references are looked up.
            std::set<std::wstring> configs, configKeys, features, componentKeys;
            std::map<std::wstring, const ModelComponent*> components;
            for (const std::wstring& c : d.configurations) {
                if (!uniqueToAddin(configKeys, c)) Refuse(at, "duplicate configuration \"" + Narrow(c) + "\"");
                configs.insert(Lower(c));
            }
            auto checkSuppression = [&](const ModelFeature& f) {
                for (const std::wstring& c : f.suppressedIn)
                    if (!configs.count(Lower(c)))
                        Refuse(at, "\"" + Narrow(f.name) + "\" is suppressed in \"" + Narrow(c) +
                                       "\", which is no configuration of the document");
            };
            // Features, sub-features and mates share one set of names, so a mate called like a
            // feature of the same document is refused as well.
            for (const ModelFeature& f : d.features) {
                if (!unique(features, f.name)) Refuse(at, "duplicate feature name \"" + Narrow(f.name) + "\"");
                checkSuppression(f);
                for (const ModelFeature& s : f.subFeatures) {
                    if (!unique(features, s.name)) Refuse(at, "duplicate feature name \"" + Narrow(s.name) + "\"");
                    checkSuppression(s);
                }
            }
            for (const ModelMate& m : d.mates)
                if (!unique(features, m.name)) Refuse(at, "duplicate feature name \"" + Narrow(m.name) + "\"");
            for (const ModelComponent& c : d.components) {
                // The add-in finds components by paths made of their names, split at both.
                if (c.name.find_first_of(L"/@") != std::wstring::npos)
                    Refuse(at, "component name \"" + Narrow(c.name) + "\" holds a '/' or '@'");
                const std::wstring full = c.parent.empty() ? c.name : c.parent + L"/" + c.name;
                // The map holds the components listed so far, so a parent must come earlier in the
                // file. This also rules out a component that is its own parent and any loop of
                // parents.
                if (!c.parent.empty() && !components.count(Lower(c.parent)))
                    Refuse(at, "component \"" + Narrow(c.name) + "\" names a parent \"" + Narrow(c.parent) +
                                   "\" not listed before it");
                if (!c.parent.empty()) {
                    // at() cannot throw here, since the test above has found the parent.
                    const ModelDocument* below = find(components.at(Lower(c.parent))->document);
                    if (below) CheckPlacement(at, c, *below, topNamesOf(*below));
                }
                // Full names are compared, so "Sub-1/Bolt-1" and "Sub-2/Bolt-1" may stand side by
                // side. Either kind of key is enough to refuse the component; when both are new,
                // the component is also entered for later parents and mates.
                if (!uniqueToAddin(componentKeys, full) || !components.emplace(Lower(full), &c).second)
                    Refuse(at, "duplicate component name \"" + Narrow(full) + "\"");
                const ModelDocument* shown = find(c.document);
                if (!shown)
                    Refuse(at, "component \"" + Narrow(c.name) + "\" shows \"" + Narrow(c.document) +
                                   "\", which is not in the file");
                // Runs after the check that the document exists, because its configurations are
                // needed.
                CheckStates(at, c.name, configs, configsOf(*shown), c.configuration, c.configurationIn, c.skippedIn);
            }
            std::set<std::wstring> nestedNames;
            for (const ModelNested& n : d.nested) {
                // Compared as written apart from case, so one path has a single entry and its
                // states cannot contradict each other.
                if (!nestedNames.insert(Lower(n.component)).second)
                    Refuse(at, "nested \"" + Narrow(n.component) + "\" is given twice");
                const ModelDocument* shown = find(nestedIn(d, n.component, at)->document);
                if (!shown) continue; // refused with the document that lists the component
                CheckStates(at, n.component, configs, configsOf(*shown), n.configuration, n.configurationIn,
                            n.skippedIn);
            }
            // No active configuration is accepted; one that is named must be among those of the
            // document.
            if (!d.active.empty() && !configs.count(Lower(d.active)))
                Refuse(at + ".active", "\"" + Narrow(d.active) + "\" is no configuration of the document");
            for (const ModelMate& m : d.mates)
                for (const ModelMateEnd& e : m.ends) {
                    // Looks among the components this assembly lists, by full name, and not among
                    // those its sub-assemblies bring in. The map is complete by now, as the loop
                    // over the components has ended.
                    const auto end = components.find(Lower(e.component));
                    if (end == components.end())
                        Refuse(at, "mate \"" + Narrow(m.name) + "\" names no component \"" + Narrow(e.component) + "\"");
                    bool found = false;
                    // Goes through the top-level features of the document shown; a sub-feature's
                    // name is not found here.
                    if (const ModelDocument* shown = find(end->second->document))
                        for (const ModelFeature& f : shown->features) found = found || SameName(f.name, e.feature);
                    if (!found)
                        Refuse(at, "mate \"" + Narrow(m.name) + "\" names no feature \"" + Narrow(e.feature) +
                                       "\" of component \"" + Narrow(e.component) + "\"");
                }
        }
        if (!find(model.main)) Refuse("main", "\"" + Narrow(model.main) + "\" is no document of the file");
    }
    // A component placed below another of the assembly's, whose document is `below`:
    // that one shows an assembly, and none of the components it brings there is one name
    // with it to the add-in and two to the host (the add-in would act on one for the other).
    // (topNames: the names of its components at its top, by the add-in's key.)
    static void CheckPlacement(const std::string& at, const ModelComponent& c, const ModelDocument& below,
                               const std::map<std::wstring, std::wstring>& topNames) {
        if (!below.assembly)
            Refuse(at, "component \"" + Narrow(c.name) + "\" names a parent \"" + Narrow(c.parent) +
                           "\", which shows a part");
        // A match by the add-in's key is refused only if the host tells the two names apart. A
        // name both take for the same, such as "Part-1" and "part-1", passes.
        const auto brought = topNames.find(AddinNameKey(c.name));
        if (brought != topNames.end() && !SameName(brought->second, c.name))
            Refuse(at, "component \"" + Narrow(c.parent + L"/" + c.name) + "\" and \"" +
                           Narrow(c.parent + L"/" + brought->second) + "\", which \"" + Narrow(below.path) +
                           "\" brings in, are one name to the add-in and two to the host");
    }
    // A component's configurations in an assembly's (configs) and of its own document (shown).
    static void CheckStates(const std::string& at, const std::wstring& component, const std::set<std::wstring>& configs,
                            const std::set<std::wstring>& shown, const std::wstring& configuration,
                            const ModelShownIn& configurationIn, const std::vector<std::wstring>& skippedIn) {
        // Shared by components and nested entries. Names of the assembly's configurations are
        // looked up in configs, and those of the component's own document in shown; mixing up the
        // two sets would accept the wrong names.
        const std::string name = "component \"" + Narrow(component) + "\"";
        if (!configuration.empty() && !shown.count(Lower(configuration)))
            Refuse(at, name + " uses configuration \"" + Narrow(configuration) + "\", which its document does not have");
        // For {"Default": "Long"}, in is "Default" and must exist in the assembly, while used is
        // "Long" and must exist in the component's document.
        for (const auto& [in, used] : configurationIn) {
            if (!configs.count(Lower(in)))
                Refuse(at, name + " has a configuration in \"" + Narrow(in) +
                               "\", which is no configuration of the document");
            if (!shown.count(Lower(used)))
                Refuse(at, name + " uses configuration \"" + Narrow(used) + "\" in \"" + Narrow(in) +
                               "\", which its document does not have");
        }
        for (const std::wstring& s : skippedIn)
            if (!configs.count(Lower(s)))
                Refuse(at, name + " is skipped in \"" + Narrow(s) + "\", which is no configuration of the document");
    }
    // Must fold case exactly as SameName does, one character at a time with towlower, or a look-up
    // in a map would disagree with a direct comparison. What towlower changes depends on the C
    // locale in force.
    static std::wstring Lower(const std::wstring& s) {
        std::wstring key;
        for (wchar_t c : s) key += wchar_t(std::towlower(c));
        return key;
    }
};

} // namespace

// Goes by the host's rule for names and returns the first match, or null. The pointer leads into
// documents and is lost when that list is changed or destroyed.
const ModelDocument* ModelDescription::Find(const std::wstring& path) const {
    for (const ModelDocument& d : documents)
        if (SameName(d.path, path)) return &d;
    return nullptr;
}

// Lowers case through CString, with the length passed both ways instead of relying on a
// terminator. Two names are one to the add-in exactly when these keys are equal.
std::wstring AddinNameKey(const std::wstring& name) {
    CString key(name.c_str(), static_cast<int>(name.size()));
    key.MakeLower();
    return std::wstring(key.GetString(), static_cast<size_t>(key.GetLength()));
}

bool SameAddinName(const std::wstring& a, const std::wstring& b) {
    return AddinNameKey(a) == AddinNameKey(b);
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    // Folding goes character by character and never changes the length, so texts of different
    // lengths cannot match. The test also keeps the loop within b.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

// The host's type registry names every type a part may hold, with values or without.
bool IsKnownFeatureType(const std::wstring& type) {
    return HsFeatureTypes::Find(type) != nullptr;
}

std::vector<std::wstring> KnownFeatureTypes() {
    return HsFeatureTypes::Names();
}

bool MakesGeometry(const std::wstring& type) {
    const HsFeatureType* declared = HsFeatureTypes::Find(type);
    // False for an unknown type as well as for a known one without a geometry step.
    return declared && declared->GeometryStep();
}

// Locator and Reference share a text because Value reads both in the same way. The empty text at
// the end is for a value outside the enumeration.
std::string ModelValueKindText(HsValueKind kind) {
    switch (kind) {
    case HsValueKind::Flag: return "true or false";
    case HsValueKind::Code: return "a whole number";
    case HsValueKind::Number: return "a number";
    case HsValueKind::Numbers: return "a list of numbers";
    case HsValueKind::Codes: return "a list of whole numbers";
    case HsValueKind::Text: return "a text";
    case HsValueKind::Locator:
    case HsValueKind::Reference: return "a locator";
    case HsValueKind::Locators: return "a list of locators";
    case HsValueKind::Object: return "a document object (not in a file)";
    }
    return "";
}

// Gives an empty text for every unit other than length and angle.
std::string ModelValueUnitText(HsValueUnit unit) {
    return unit == HsValueUnit::Length ? "metres" : unit == HsValueUnit::Angle ? "radians" : "";
}

std::string ModelCodesText(const HsValueKey& key) {
    // A fixed flag gives its one value, and a flag that may be either gives an empty text.
    if (key.kind == HsValueKind::Flag) return key.codes.size() == 1 ? (key.codes[0] ? "true" : "false") : "";
    std::string text;
    // Codes 0, 1, 2, 3, 7 become "0 to 3, 7": from 0 the run reaches index 3, so i jumps to 4.
    // Codes 0, 1, 2 stay "0, 1, 2", since the run ends at index 2 and i moves by one. Runs are
    // found in the order the codes are declared, without sorting.
    for (std::size_t i = 0; i < key.codes.size();) {
        std::size_t last = i;
        while (last + 1 < key.codes.size() && key.codes[last + 1] == key.codes[last] + 1) ++last;
        text += (text.empty() ? "" : ", ") + std::to_string(key.codes[i]);
        // Runs of four or more read as a range.
        if (last >= i + 3) {
            text += " to " + std::to_string(key.codes[last]);
            i = last + 1;
        } else {
            ++i;
        }
    }
    return text;
}

bool IsKnownMateType(const std::wstring& type) {
    for (const wchar_t* known : kMateTypes)
        if (type == known) return true;
    return false;
}

// Returns false with the reason set when the file is refused. out is assigned only after the whole
// file has been read and checked, so a refused file leaves the caller's model as it was.
bool ReadModelFile(const std::string& bytes, ModelDescription& out, std::string& reason) {
    json root;
    if (!ParseModelJson(bytes, root, reason)) return false;
    try {
        out = Reader().Read(root);
    } catch (const Refusal& r) {
        // Refusal does not derive from std::exception, so it needs this handler of its own;
        // without it the error would leave the function uncaught.
        reason = r.reason;
        return false;
    } catch (const json::exception& e) {
        // Turns errors thrown by the JSON library into a reason as well. Other exceptions, such as
        // running out of memory, pass on to the caller.
        reason = e.what();
        return false;
    }
    return true;
}
