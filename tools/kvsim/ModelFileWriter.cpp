/*
 * Builds the model file's text from a ModelDescription, bottom up: the small helpers turn values,
 * rows and states into JSON, Feature and Document assemble them, and WriteModelFile puts the
 * documents under the root. The ordered JSON type keeps keys in the order they are added, so the
 * order of the statements here is the order in the file. Optional members are left out when empty.
 * Nothing is checked while building; SaveModelText instead gives the finished text to
 * ReadModelFile and withholds it if that refuses.
 */
#include "ModelFile.h"

#include <nlohmann/json.hpp>

#include "mfc/KvTextConvert.h"

using ordered = nlohmann::ordered_json;

namespace {

std::string ToUtf8(const std::wstring& text) {
    return KvWideToUtf8(text.data(), text.size());
}

ordered Texts(const std::vector<std::wstring>& texts) {
    ordered out = ordered::array();
    for (const std::wstring& t : texts) out.push_back(ToUtf8(t));
    return out;
}

ordered Point(const std::array<double, 3>& p) {
    return ordered::array({p[0], p[1], p[2]});
}

// A kind other than edge or face is written as a vertex. A face at (1, 2, 3) becomes
// {"face":[1.0,2.0,3.0]}.
ordered Locator(const HsLocator& l) {
    const char* kind = l.kind == kvSelEdge ? "edge" : l.kind == kvSelFace ? "face" : "vertex";
    return ordered{{kind, Point(l.point)}};
}

// Entity references and empty values have no form in the file: the fixture's
// locators stand for entities.
bool Value(const HsValue& value, ordered& out) {
    if (auto b = std::get_if<bool>(&value)) {
        out = *b;
    } else if (auto l = std::get_if<LONG>(&value)) {
        out = std::int64_t(*l);
    } else if (auto d = std::get_if<double>(&value)) {
        // The library prints a finite double with a decimal point or an exponent, so 2.0 stays
        // apart from the whole number 2 written for a LONG.
        out = *d;
    } else if (auto s = std::get_if<std::wstring>(&value)) {
        out = ToUtf8(*s);
    } else if (auto ds = std::get_if<std::vector<double>>(&value)) {
        out = ordered::array();
        for (double x : *ds) out.push_back(x);
        // An empty list has no item to show its kind: doubles, longs and locators would all read
        // []. The kind is therefore named around it, as in {"doubles":[]}.
        if (ds->empty()) out = ordered{{"doubles", out}};
    } else if (auto ls = std::get_if<std::vector<LONG>>(&value)) {
        out = ordered::array();
        for (LONG x : *ls) out.push_back(std::int64_t(x));
        if (ls->empty()) out = ordered{{"longs", out}};
    } else if (auto loc = std::get_if<HsLocator>(&value)) {
        out = Locator(*loc);
    } else if (auto locs = std::get_if<HsLocators>(&value)) {
        out = ordered::array();
        for (const HsLocator& x : *locs) out.push_back(Locator(x));
        if (locs->empty()) out = ordered{{"locators", out}};
    } else {
        return false;
    }
    return true;
}

// Each row becomes a list of its N numbers: four for a rectangle, three for a circle, two for a
// point.
template <std::size_t N> ordered Rows(const std::vector<std::array<double, N>>& rows) {
    ordered out = ordered::array();
    for (const auto& row : rows) {
        ordered r = ordered::array();
        for (double x : row) r.push_back(x);
        out.push_back(r);
    }
    return out;
}

ordered Feature(const ModelFeature& f) {
    ordered out{{"name", ToUtf8(f.name)}, {"type", ToUtf8(f.type)}};
    ordered values = ordered::object();
    for (const auto& [key, value] : f.values.All()) {
        ordered v;
        // A value without a form in the file is left out together with its key, and the feature's
        // other values are still written.
        if (Value(value, v)) values[key] = v;
    }
    if (!values.empty()) out["values"] = values;
    if (f.hasSketch) {
        // Origin and normal are written even when there are no curves, so the presence of "sketch"
        // alone carries hasSketch.
        ordered s{{"origin", Point(f.sketch.origin)}, {"normal", Point(f.sketch.normal)}};
        if (!f.sketch.rectangles.empty()) s["rectangles"] = Rows(f.sketch.rectangles);
        if (!f.sketch.circles.empty()) s["circles"] = Rows(f.sketch.circles);
        if (!f.sketch.points.empty()) s["points"] = Rows(f.sketch.points);
        out["sketch"] = s;
    }
    if (!f.suppressedIn.empty()) out["suppressedIn"] = Texts(f.suppressedIn);
    if (!f.subFeatures.empty()) {
        ordered subs = ordered::array();
        // Each level of sub-features nests two containers deeper. A list of locators reaches depth
        // 9 in a top feature, 11 one level down and 13 two levels down, which is past
        // kModelFileMaxDepth (12).
        for (const ModelFeature& s : f.subFeatures) subs.push_back(Feature(s));
        out["subFeatures"] = subs;
    }
    return out;
}

// A component's states beside "configuration": where it shows another, and where it is skipped.
void States(const ModelShownIn& configurationIn, const std::vector<std::wstring>& skippedIn, ordered& out) {
    if (!configurationIn.empty()) {
        ordered shown = ordered::object();
        for (const auto& [in, configuration] : configurationIn) shown[ToUtf8(in)] = ToUtf8(configuration);
        out["configurationIn"] = shown;
    }
    if (!skippedIn.empty()) out["skippedIn"] = Texts(skippedIn);
}

ordered Document(const ModelDocument& d) {
    ordered out{{"path", ToUtf8(d.path)},
                {"type", d.assembly ? "assembly" : "part"},
                {"configurations", Texts(d.configurations)}};
    if (!d.active.empty()) out["active"] = ToUtf8(d.active);
    if (!d.features.empty()) {
        ordered features = ordered::array();
        for (const ModelFeature& f : d.features) features.push_back(Feature(f));
        out["features"] = features;
    }
    if (!d.components.empty()) {
        ordered components = ordered::array();
        for (const ModelComponent& c : d.components) {
            ordered o{{"name", ToUtf8(c.name)},
                      {"document", ToUtf8(c.document)},
                      {"configuration", ToUtf8(c.configuration)}};
            if (!c.parent.empty()) o["parent"] = ToUtf8(c.parent);
            States(c.configurationIn, c.skippedIn, o);
            components.push_back(o);
        }
        out["components"] = components;
    }
    if (!d.nested.empty()) {
        ordered nested = ordered::array();
        for (const ModelNested& n : d.nested) {
            ordered o{{"component", ToUtf8(n.component)}};
            // Unlike a component's, this configuration may be empty, meaning the one the
            // sub-assembly shows, and the key is then absent.
            if (!n.configuration.empty()) o["configuration"] = ToUtf8(n.configuration);
            States(n.configurationIn, n.skippedIn, o);
            nested.push_back(o);
        }
        out["nested"] = nested;
    }
    if (!d.mates.empty()) {
        ordered mates = ordered::array();
        for (const ModelMate& m : d.mates) {
            ordered ends = ordered::array();
            for (const ModelMateEnd& e : m.ends)
                ends.push_back(ordered{{"component", ToUtf8(e.component)}, {"feature", ToUtf8(e.feature)}});
            mates.push_back(ordered{{"name", ToUtf8(m.name)}, {"type", ToUtf8(m.type)}, {"ends", ends}});
        }
        out["mates"] = mates;
    }
    return out;
}

} // namespace

std::string WriteModelFile(const ModelDescription& model) {
    ordered root{{"format", "kvsim-model"}, {"version", kModelFormatVersion}, {"main", ToUtf8(model.main)}};
    ordered documents = ordered::array();
    for (const ModelDocument& d : model.documents) documents.push_back(Document(d));
    root["documents"] = documents;
    // Compact: an indented text of a model near the reader's limit would pass it.
    return root.dump() + "\n";
}

bool SaveModelText(const ModelDescription& model, std::string& text, std::string& reason) {
    text = WriteModelFile(model);
    ModelDescription again;
    // The library writes a NaN or an infinity as null without an error, so a fault in a value may
    // show only on reading back. Only the reader's verdict counts here; the description it builds
    // is dropped.
    if (ReadModelFile(text, again, reason)) return true;
    // The text was filled before the check, so it is emptied to leave the caller nothing to save.
    text.clear();
    reason = "kvsim would not read the result back (" + reason + ")";
    return false;
}
