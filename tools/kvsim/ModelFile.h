// The model file of the command-line host: documents with their configurations,
// features, components (with their states per assembly configuration) and mates, in a
// versioned JSON format (README.md).
//
// ReadModelFile turns the file's bytes into a checked description and calls nothing
// of the host, so it can be fed any input: a feature's values are checked against the
// keys its type declares in the simulated host's type registry (HsValueKey).
// WriteModelFile gives the text back in the same format, compact, so that a written
// description reads back equal; SaveModelText refuses a text the reader would not take.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "hostsim/HsFeatureData.h"

constexpr int kModelFormatVersion = 1;
constexpr std::size_t kModelFileMaxBytes = 16u << 20;
// Containers nested deeper than the format's deepest value are refused before parsing.
constexpr int kModelFileMaxDepth = 12;

struct ModelSketch {
    std::array<double, 3> origin{0, 0, 0};
    std::array<double, 3> normal{0, 0, 1};
    std::vector<std::array<double, 4>> rectangles; // x0, y0, x1, y1 in sketch coordinates
    std::vector<std::array<double, 3>> circles;    // centre x, y and radius
    std::vector<std::array<double, 2>> points;
    bool operator==(const ModelSketch& o) const {
        return origin == o.origin && normal == o.normal && rectangles == o.rectangles && circles == o.circles &&
               points == o.points;
    }
};

struct ModelFeature {
    std::wstring name;
    std::wstring type;
    HsValues values;
    bool hasSketch = false; // a "ProfileFeature" with curves
    ModelSketch sketch;
    std::vector<std::wstring> suppressedIn;
    std::vector<ModelFeature> subFeatures;
    bool operator==(const ModelFeature& o) const {
        return name == o.name && type == o.type && values == o.values && hasSketch == o.hasSketch &&
               sketch == o.sketch && suppressedIn == o.suppressedIn && subFeatures == o.subFeatures;
    }
};

// Assembly configuration -> the configuration a component shows there, where it is
// not the component's own "configuration".
using ModelShownIn = std::map<std::wstring, std::wstring>;

struct ModelComponent {
    std::wstring name;
    std::wstring document;
    std::wstring configuration = L"Default";
    std::wstring parent; // full name of the parent component; "" at the top
    ModelShownIn configurationIn;
    std::vector<std::wstring> skippedIn;
    bool operator==(const ModelComponent& o) const {
        return name == o.name && document == o.document && configuration == o.configuration &&
               parent == o.parent && configurationIn == o.configurationIn && skippedIn == o.skippedIn;
    }
};

// The states of a component a sub-assembly brings in, as the assembly shows it.
struct ModelNested {
    std::wstring component;     // full name through the sub-assemblies
    std::wstring configuration; // "" as the sub-assembly shows it
    ModelShownIn configurationIn;
    std::vector<std::wstring> skippedIn;
    bool operator==(const ModelNested& o) const {
        return component == o.component && configuration == o.configuration &&
               configurationIn == o.configurationIn && skippedIn == o.skippedIn;
    }
};

struct ModelMateEnd {
    std::wstring component; // full name
    std::wstring feature;   // the mate holds the first face this feature of the component's part made
    bool operator==(const ModelMateEnd& o) const { return component == o.component && feature == o.feature; }
};

struct ModelMate {
    std::wstring name;
    std::wstring type;
    std::vector<ModelMateEnd> ends;
    bool operator==(const ModelMate& o) const { return name == o.name && type == o.type && ends == o.ends; }
};

struct ModelDocument {
    std::wstring path;
    bool assembly = false;
    std::vector<std::wstring> configurations{L"Default"};
    std::wstring active; // the configuration the document opens in; "" the first
    std::vector<ModelFeature> features;
    std::vector<ModelComponent> components;
    std::vector<ModelNested> nested;
    std::vector<ModelMate> mates;
    bool operator==(const ModelDocument& o) const {
        return path == o.path && assembly == o.assembly && configurations == o.configurations &&
               active == o.active && features == o.features && components == o.components &&
               nested == o.nested && mates == o.mates;
    }
};

struct ModelDescription {
    std::wstring main;
    std::vector<ModelDocument> documents;
    bool operator==(const ModelDescription& o) const { return main == o.main && documents == o.documents; }
    const ModelDocument* Find(const std::wstring& path) const;
};

// The description of the file's bytes; false with the reason (one line, with line and
// column for a syntax error) when the file is refused.
bool ReadModelFile(const std::string& bytes, ModelDescription& out, std::string& reason);
std::string WriteModelFile(const ModelDescription& model);
// The text kvsim saves; false with the reason, and nothing to save, when the reader
// would refuse the text (larger than it reads, or a value the format cannot hold).
bool SaveModelText(const ModelDescription& model, std::string& text, std::string& reason);

// Host types the format knows: those the simulated host's type registry names (in
// the order of the names); and whether the host regenerates geometry from them (the
// others are data only).
bool IsKnownFeatureType(const std::wstring& type);
std::vector<std::wstring> KnownFeatureTypes();
bool MakesGeometry(const std::wstring& type);
bool IsKnownMateType(const std::wstring& type);

// How kvsim names a value key's kind ("a whole number"), unit ("metres") and the codes
// the host knows ("0 to 7"; for a flag the type fixes, "true" or "false").
std::string ModelValueKindText(HsValueKind kind);
std::string ModelValueUnitText(HsValueUnit unit);
std::string ModelCodesText(const HsValueKey& key);

// Case-insensitive comparison, as the host compares names and paths: the case of the
// ASCII letters only.
bool SameName(const std::wstring& a, const std::wstring& b);
// The add-in ignores the case of every letter (`Ö` is `ö`) in configuration and
// component names: the key of a name under its comparison, and that comparison, for
// the configurations kvsim finds as the add-in does, and for the configurations and
// components a file may not hold twice.
std::wstring AddinNameKey(const std::wstring& name);
bool SameAddinName(const std::wstring& a, const std::wstring& b);
